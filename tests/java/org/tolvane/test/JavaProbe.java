package org.tolvane.test;

// Methods of every shape the engine's Java interface must reach over JNI.
public class JavaProbe {
    public static final int ANSWER = 42;
    public static long big = 1L << 40;
    public static float half = 0.5f;
    public static double quarter = 0.25;
    public static boolean yes = true;
    public static String greeting = "h\u00e9llo \uD83C\uDF0D";
    public static String nothing;
    public static Integer boxedAnswer = 42;
    public static JavaProbe shared = new JavaProbe("shared");
    public int perObject = 7;

    private final String name;

    public JavaProbe() {
        this("unnamed");
    }

    public JavaProbe(String name) {
        this.name = name;
    }

    public JavaProbe(int number) {
        this("number " + number);
    }

    public String getName() {
        return name;
    }

    public String echo(String text) {
        return text;
    }

    public int add(int a, int b) {
        return a + b;
    }

    public long addLong(long a, long b) {
        return a + b;
    }

    public double scale(double value, float by) {
        return value * by;
    }

    public boolean not(boolean value) {
        return !value;
    }

    public char letter() {
        return 'A';
    }

    public void nothingToReturn() {}

    public String describe(int value) {
        return "int";
    }

    public String describe(long value) {
        return "long";
    }

    public String describe(double value) {
        return "double";
    }

    public String describe(String value) {
        return "String";
    }

    public String describe(Object value) {
        return "Object";
    }

    public String describe(JavaProbe value) {
        return "JavaProbe";
    }

    public String ambiguous(String a, Object b) {
        return "first";
    }

    public String ambiguous(Object a, String b) {
        return "second";
    }

    public String join(Object a, Object b) {
        return a + "," + b;
    }

    public Object boxed(int which) {
        switch (which) {
            case 0: return Boolean.TRUE;
            case 1: return 5;
            case 2: return 6L;
            case 3: return 1.5f;
            case 4: return 2.5;
            default: return null;
        }
    }

    public JavaProbe child(String childName) {
        return new JavaProbe(name + "/" + childName);
    }

    public boolean same(JavaProbe other) {
        return other == this;
    }

    public void fail(String message) {
        throw new IllegalStateException(message);
    }

    public int dereferenceNull() {
        String missing = null;
        return missing.length();
    }

    public static int twice(int value) {
        return 2 * value;
    }

    public static String concat(String a, String b) {
        return a + b;
    }

    public static void failChecked() throws java.io.IOException {
        throw new java.io.IOException("the disk is gone");
    }
}
