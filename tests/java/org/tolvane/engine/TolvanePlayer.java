package org.tolvane.engine;

// The engine's player class as a phone build has it: the running activity in a static field.
public class TolvanePlayer {
    public static Object currentActivity = new TolvanePlayer();

    @Override
    public String toString() {
        return "the test activity";
    }
}
