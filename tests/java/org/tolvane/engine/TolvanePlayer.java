package org.tolvane.engine;

// The engine's player class as a phone build has it: the running activity in a static field, and
// the system services an activity answers that the game asks for.
public class TolvanePlayer {
    public static Object currentActivity = new TolvanePlayer();

    private final android.os.Vibrator vibrator = new android.os.Vibrator();

    public Object getSystemService(String name) {
        return "vibrator".equals(name) ? vibrator : null;
    }

    @Override
    public String toString() {
        return "the test activity";
    }
}
