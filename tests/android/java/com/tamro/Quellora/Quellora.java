package com.tamro.Quellora;

/** Stands in for the host activity: records which entry points the native bridge reached. */
public final class Quellora {
    private static final StringBuilder calls = new StringBuilder();
    private static String failing = "";

    private static synchronized void record(String name) {
        calls.append(name).append(';');
        if (name.equals(failing)) {
            throw new IllegalStateException(name + " failed in the host");
        }
    }

    public static void showAdmobJNI() {
        record("showAdmobJNI");
    }

    public static void hideAdmobJNI() {
        record("hideAdmobJNI");
    }

    public static void showAdmobInterstitialAdJNI() {
        record("showAdmobInterstitialAdJNI");
    }

    public static void showChartBoostJNI() {
        record("showChartBoostJNI");
    }

    public static void showMessage() {
        record("showMessage");
    }

    /** The calls since the last query, as "name;name;", and forgets them. */
    public static synchronized String takeCalls() {
        String taken = calls.toString();
        calls.setLength(0);
        return taken;
    }

    /** Makes the named entry point throw after recording its call; "" for none. */
    public static synchronized void failIn(String name) {
        failing = name;
    }
}
