package android.os;

// Android's one-shot vibration (API 26), holding what it was made with.
public class VibrationEffect {
    final long milliseconds;
    final int amplitude;

    private VibrationEffect(long milliseconds, int amplitude) {
        this.milliseconds = milliseconds;
        this.amplitude = amplitude;
    }

    public static VibrationEffect createOneShot(long milliseconds, int amplitude) {
        if (milliseconds <= 0 || amplitude < 1 || amplitude > 255)
            throw new IllegalArgumentException("createOneShot(" + milliseconds + ", " + amplitude + ")");
        return new VibrationEffect(milliseconds, amplitude);
    }
}
