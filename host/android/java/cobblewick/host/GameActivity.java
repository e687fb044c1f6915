package cobblewick.host;

/**
 * The host activity as the game sees it: the static methods the game calls
 * by name and signature, and the native entry points of the game's library.
 *
 * On a phone, the real activity takes this class's place under the same
 * name (see docs/phone-host.md). Here each static method hands the call to
 * the installed {@link Platform}; with none installed the call does nothing.
 */
public final class GameActivity {
    /** What the platform does for the game. Every method returns at once. */
    public interface Platform {
        void openTweetDialog(String text);
        void setupMovie();
        void showMovie();
        void toReviewSite();
        void otherApp();
        void push(String text, int delaySeconds, int id);
        void deletePush(int id);
        void showFooterBanner();
        void hideFooterBanner();
        void showHeaderBanner();
        void hideHeaderBanner();
        void showIntersAd();
    }

    private static volatile Platform platform;

    private GameActivity() {}

    public static void install(Platform p) {
        platform = p;
    }

    static {
        System.loadLibrary("cobblewick");
    }

    // The game's calls.
    public static void openTweetDialog(String text) {
        Platform p = platform;
        if (p != null) p.openTweetDialog(text);
    }

    public static void setupMovie() {
        Platform p = platform;
        if (p != null) p.setupMovie();
    }

    public static void showMovie() {
        Platform p = platform;
        if (p != null) p.showMovie();
    }

    public static void toReviewSite() {
        Platform p = platform;
        if (p != null) p.toReviewSite();
    }

    public static void otherApp() {
        Platform p = platform;
        if (p != null) p.otherApp();
    }

    public static void push(String text, int delaySeconds, int id) {
        Platform p = platform;
        if (p != null) p.push(text, delaySeconds, id);
    }

    public static void deletePush(int id) {
        Platform p = platform;
        if (p != null) p.deletePush(id);
    }

    public static void showFooterBanner() {
        Platform p = platform;
        if (p != null) p.showFooterBanner();
    }

    public static void hideFooterBanner() {
        Platform p = platform;
        if (p != null) p.hideFooterBanner();
    }

    public static void showHeaderBanner() {
        Platform p = platform;
        if (p != null) p.showHeaderBanner();
    }

    public static void hideHeaderBanner() {
        Platform p = platform;
        if (p != null) p.hideHeaderBanner();
    }

    public static void showIntersAd() {
        Platform p = platform;
        if (p != null) p.showIntersAd();
    }

    // The game's entry points. All but executeCpp run on the thread that
    // called nativeStart (the game's thread); elsewhere they throw
    // IllegalStateException.

    /** Starts the game; null when it runs, else why it could not start. */
    public static native String nativeStart(String resourceDir, String dataDir, boolean android, boolean verbose);

    /** Runs frames of exactly 1/60 s each (one per display frame at 60 Hz). */
    public static native void nativeStepFrames(int frames);

    /** A finger on the game's 640 x 1136 frame, in its pixels, y down: action 0 down, 1 move, 2 up. */
    public static native void nativeTouch(int action, float x, float y);

    /** The activity left the screen (onPause). */
    public static native void nativeBackground();

    /** The activity came back (onResume). */
    public static native void nativeForeground();

    /** Runs an automation script to its end; null when every line passed, else the failure. */
    public static native String nativeRunScript(String script);

    /** The host's report of a reward video ("incentive" or "frame"); from any thread. */
    public static native void executeCpp(String command);
}
