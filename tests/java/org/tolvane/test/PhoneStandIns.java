package org.tolvane.test;

// Sets up the stand-ins of Android's classes for a test: the platform's version, and whether the
// phone has a vibrator, with nothing recorded yet.
public class PhoneStandIns {
    public static void reset(int sdk, boolean hasVibrator) {
        android.os.Build.VERSION.SDK_INT = sdk;
        android.os.Vibrator.present = hasVibrator;
        android.os.Vibrator.calls = 0;
        android.os.Vibrator.last = "";
        org.tolvane.engine.TolvanePlayer.currentActivity = new org.tolvane.engine.TolvanePlayer();
    }
}
