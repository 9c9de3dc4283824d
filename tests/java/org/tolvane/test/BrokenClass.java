package org.tolvane.test;

// A class that cannot be loaded: its static initialiser throws.
public class BrokenClass {
    public static int value = compute();

    private static int compute() {
        throw new IllegalStateException("broken on purpose");
    }
}
