package com.tamro.Quellora;

/** A host built against another bridge: some entry points are missing or have another shape. */
public final class OldQuellora {
    private static final StringBuilder calls = new StringBuilder();

    private static synchronized void record(String name) {
        calls.append(name).append(';');
    }

    // Takes an argument.
    public static void showAdmobJNI(int slot) {
        record("showAdmobJNI");
    }

    // Not static.
    public void showChartBoostJNI() {
        record("showChartBoostJNI");
    }

    // Returns a value.
    public static int showAdmobInterstitialAdJNI() {
        record("showAdmobInterstitialAdJNI");
        return 0;
    }

    // The one that fits. hideAdmobJNI is missing altogether.
    public static void showMessage() {
        record("showMessage");
    }

    public static synchronized String takeCalls() {
        String taken = calls.toString();
        calls.setLength(0);
        return taken;
    }
}
