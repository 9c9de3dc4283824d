package android.os;

// Android's vibrator service as far as the game uses it, recording what it is asked to do.
public class Vibrator {
    public static boolean present = true;
    public static int calls = 0;
    public static String last = "";

    public boolean hasVibrator() {
        return present;
    }

    // Android 8 and later.
    public void vibrate(VibrationEffect effect) {
        ++calls;
        last = "effect of " + effect.milliseconds + " ms at " + effect.amplitude;
    }

    // Every version (deprecated from Android 8 on).
    public void vibrate(long milliseconds) {
        ++calls;
        last = milliseconds + " ms";
    }
}
