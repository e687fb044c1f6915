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

    /** Does nothing: the platform until one is installed. */
    private static final Platform NONE = new Platform() {
        public void openTweetDialog(String text) {}
        public void setupMovie() {}
        public void showMovie() {}
        public void toReviewSite() {}
        public void otherApp() {}
        public void push(String text, int delaySeconds, int id) {}
        public void deletePush(int id) {}
        public void showFooterBanner() {}
        public void hideFooterBanner() {}
        public void showHeaderBanner() {}
        public void hideHeaderBanner() {}
        public void showIntersAd() {}
    };

    private static volatile Platform platform = NONE;

    private GameActivity() {}

    /** The platform that answers the game's calls from now on (null: none). */
    public static void install(Platform p) {
        platform = p != null ? p : NONE;
    }

    static {
        System.loadLibrary("cobblewick");
    }

    // The game's calls.
    public static void openTweetDialog(String text) { platform.openTweetDialog(text); }
    public static void setupMovie() { platform.setupMovie(); }
    public static void showMovie() { platform.showMovie(); }
    public static void toReviewSite() { platform.toReviewSite(); }
    public static void otherApp() { platform.otherApp(); }
    public static void push(String text, int delaySeconds, int id) { platform.push(text, delaySeconds, id); }
    public static void deletePush(int id) { platform.deletePush(id); }
    public static void showFooterBanner() { platform.showFooterBanner(); }
    public static void hideFooterBanner() { platform.hideFooterBanner(); }
    public static void showHeaderBanner() { platform.showHeaderBanner(); }
    public static void hideHeaderBanner() { platform.hideHeaderBanner(); }
    public static void showIntersAd() { platform.showIntersAd(); }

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
