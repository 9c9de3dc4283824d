package android.os;

// The platform's version, as a test sets it (final on a phone).
public class Build {
    public static class VERSION {
        public static int SDK_INT = 34;
    }
}
