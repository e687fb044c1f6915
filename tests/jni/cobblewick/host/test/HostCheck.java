package cobblewick.host.test;

import cobblewick.host.GameActivity;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Collections;
import java.util.List;
import java.util.Set;
import java.util.concurrent.ConcurrentHashMap;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

/**
 * Plays the game through its native library in this virtual machine, as the
 * phone's activity would, and checks every call the game makes on the host
 * class. One check per run:
 *
 *   play      the desktop's behaviour: start, the first riddle through the
 *             automation script, reward videos, share, leaving and returning
 *   android   the phone's behaviour (isAndroid true) on the first riddle
 *   keyword   the phone's behaviour on the keyword entry, and a reward
 *             video there (letters, not coins)
 *   missing   the host class lacks "push": leaving the screen calls nothing
 *   throwing  host methods throw: each exception is cleared and logged, the
 *             game goes on and later calls still arrive
 *   burst     10,000 host reports from another thread while frames run
 *
 * Arguments: CHECK RESOURCE_DIR DATA_DIR FIRST_FLOOR_SCRIPT. Prints PASS or
 * FAIL lines; the exit status is 0 only when every check held.
 */
public final class HostCheck {
    private HostCheck() {}

    /** One call of the game on the host, as text: name(arg, ...). */
    static String call(String name, Object... args) {
        StringBuilder b = new StringBuilder(name).append('(');
        for (int i = 0; i < args.length; i++) {
            if (i > 0) b.append(", ");
            if (args[i] instanceof String) {
                b.append('"').append(((String) args[i]).replace("\n", "\\n")).append('"');
            } else {
                b.append(args[i]);
            }
        }
        return b.append(')').toString();
    }

    /** Records every call; methods named in `throwing` throw after recording. */
    static final class Recorder implements GameActivity.Platform {
        final List<String> calls = Collections.synchronizedList(new ArrayList<>());
        final Set<String> throwing = ConcurrentHashMap.newKeySet();
        volatile Thread expectedThread;
        final List<String> wrongThread = Collections.synchronizedList(new ArrayList<>());

        private void note(String name, Object... args) {
            if (expectedThread != null && Thread.currentThread() != expectedThread) wrongThread.add(name);
            calls.add(call(name, args));
            if (throwing.contains(name)) throw new IllegalStateException("the host refuses " + name);
        }

        public void openTweetDialog(String text) { note("openTweetDialog", text); }
        public void setupMovie() { note("setupMovie"); }
        public void showMovie() { note("showMovie"); }
        public void toReviewSite() { note("toReviewSite"); }
        public void otherApp() { note("otherApp"); }
        public void push(String text, int delaySeconds, int id) { note("push", text, delaySeconds, id); }
        public void deletePush(int id) { note("deletePush", id); }
        public void showFooterBanner() { note("showFooterBanner"); }
        public void hideFooterBanner() { note("hideFooterBanner"); }
        public void showHeaderBanner() { note("showHeaderBanner"); }
        public void hideHeaderBanner() { note("hideHeaderBanner"); }
        public void showIntersAd() { note("showIntersAd"); }

        /** The calls since the last take, and forgets them. */
        List<String> take() {
            synchronized (calls) {
                List<String> out = new ArrayList<>(calls);
                calls.clear();
                return out;
            }
        }
    }

    static final Recorder host = new Recorder();
    static Path resources, data;
    static String firstFloorScript;
    static int failures;

    static void check(boolean ok, String what) {
        if (!ok) {
            failures++;
            System.out.println("FAIL: " + what);
        }
    }

    static void expectCalls(String what, String... expected) {
        List<String> got = host.take();
        check(got.equals(Arrays.asList(expected)), what + ": expected " + Arrays.asList(expected) + ", got " + got);
    }

    /** The banner calls among the calls since the last take are these. */
    static void expectBanners(String what, String... expected) {
        List<String> got = new ArrayList<>();
        for (String c : host.take())
            if (c.contains("Banner")) got.add(c);
        check(got.equals(Arrays.asList(expected)), what + ": expected " + Arrays.asList(expected) + ", got " + got);
    }

    static void script(String text) {
        String error = GameActivity.nativeRunScript(text);
        if (error != null) throw new AssertionError("script: " + error);
    }

    static int coins() throws IOException {
        String text = Files.readString(data.resolve("settings.json"), StandardCharsets.UTF_8);
        Matcher m = Pattern.compile("\"coins\"\\s*:\\s*(-?\\d+)").matcher(text);
        if (!m.find()) throw new AssertionError("no coins in settings.json: " + text);
        return Integer.parseInt(m.group(1));
    }

    /** The first hint of a riddle, from the shipped hint table (id,text,releaseCount). */
    static String firstHint(String id) throws IOException {
        for (String line : Files.readAllLines(resources.resolve("res/CSVData/Hint.csv"), StandardCharsets.UTF_8)) {
            String[] fields = line.split(",", 3);
            if (fields.length == 3 && fields[0].equals(id)) return fields[1].split("\\|", 2)[0];
        }
        throw new AssertionError("no hint " + id);
    }

    /** The script up to (not including) a line, from the first-floor playthrough. */
    static String scriptUntil(String stopLine) {
        StringBuilder b = new StringBuilder();
        for (String line : firstFloorScript.split("\n", -1)) {
            if (line.equals(stopLine)) return b.toString();
            b.append(line).append('\n');
        }
        throw new AssertionError("the playthrough script has no line " + stopLine);
    }

    static void start(boolean android) {
        host.expectedThread = Thread.currentThread();
        String error = GameActivity.nativeStart(resources.toString(), data.toString(), android, true);
        if (error != null) throw new AssertionError("nativeStart: " + error);
    }

    /** Runs body on another Java thread and waits for it. */
    static void onOtherThread(Runnable body) throws InterruptedException {
        Throwable[] thrown = new Throwable[1];
        Thread t = new Thread(() -> {
            try {
                body.run();
            } catch (Throwable e) {
                thrown[0] = e;
            }
        }, "other");
        t.start();
        t.join();
        if (thrown[0] != null) throw new AssertionError("on the other thread: " + thrown[0], thrown[0]);
    }

    static final String SHARE_2 = "アプリ : Cobblewick\nNo.2が解けない‥。\n誰かわかる人いる？";

    // The first riddle of a new game, then the second riddle's screen.
    static void toSecondRiddle() {
        script(scriptUntil("# Riddle 2"));
        script("tap selectBtn1\nwait 0.6\nexpect-text number No.2\n");
    }

    static void play() throws Exception {
        start(false);
        expectCalls("start", call("setupMovie"), call("hideHeaderBanner"), call("deletePush", 1));

        // Frames belong to the game's thread.
        onOtherThread(() -> {
            try {
                GameActivity.nativeStepFrames(1);
                check(false, "frames from another thread were run");
            } catch (IllegalStateException expected) {
            }
        });

        script(scriptUntil("# Riddle 1"));
        // The story scene built by the title's play button, the title left,
        // the main scene up for a second.
        expectBanners("banners on the way to the first floor", call("hideFooterBanner"), call("hideHeaderBanner"),
                      call("showFooterBanner"));
        script(scriptUntil("# Riddle 2").substring(scriptUntil("# Riddle 1").length()));
        expectBanners("banners around the first riddle", call("showHeaderBanner"), call("hideHeaderBanner"));
        script("tap selectBtn1\nwait 0.6\nexpect-text number No.2\n");
        expectBanners("banner on the second riddle", call("showHeaderBanner"));

        // The coin button asks for a video; its report comes from another thread.
        script("tap getCoin\n");
        expectCalls("coin button", call("showMovie"));
        int before = coins();
        onOtherThread(() -> GameActivity.executeCpp("incentive"));
        check(coins() == before, "a report reached the game before its next frame");
        GameActivity.nativeStepFrames(1);
        int paid = coins() - before;
        check(paid >= 200 && paid <= 419, "a watched video paid " + paid + " coins");
        script("wait 1.5\nexpect-visible frame\ntap Yes\nwait 0.5\n");
        // A second report of the same video gives nothing.
        before = coins();
        GameActivity.executeCpp("incentive");
        GameActivity.nativeStepFrames(2);
        check(coins() == before, "a report nobody asked for paid coins");

        // Share: the post for the riddle on show.
        script("tap share\n");
        expectCalls("share", call("openTweetDialog", SHARE_2));
        // Many in one native call: a string reference kept after each call
        // would pass the machine's local reference capacity and be reported.
        script("tap share\n".repeat(40));
        List<String> shares = host.take();
        check(shares.size() == 40 && shares.stream().allMatch(c -> c.equals(call("openTweetDialog", SHARE_2))),
              "40 shares in a row: " + shares.size() + " calls");

        // Other commands change nothing, and leave the awaited video awaited.
        script("tap getCoin\n");
        expectCalls("coin button again", call("showMovie"));
        before = coins();
        for (String other : new String[] {"nonsense", "incentive ", "FRAME", "", "frame\n", "ｉｎｃｅｎｔｉｖｅ", "😀"})
            GameActivity.executeCpp(other);
        GameActivity.nativeStepFrames(3);
        check(coins() == before, "another command changed the coins");
        script("expect-scene MAIN\n");
        check(GameActivity.nativeRunScript("expect-visible movieFailedFrame\n") != null,
              "another command showed the movie-failed message");
        expectCalls("other commands");

        // No video to show: the movie-failed message, with its one button.
        GameActivity.executeCpp("frame");
        GameActivity.nativeStepFrames(1);
        script("expect-visible movieFailedFrame\nexpect-visible movieFailedFrame/Yes\nexpect-hidden movieFailedFrame/No\n"
               + "tap movieFailedFrame/Yes\nwait 0.5\n");
        check(coins() == before, "the movie-failed report paid coins");

        // A video asked for, then the game leaves the screen: the reminder
        // is the next riddle's hint.
        script("tap getCoin\n");
        expectCalls("coin button before leaving", call("showMovie"));
        GameActivity.nativeBackground();
        expectCalls("background", call("push", "No.2 のヒント\n" + firstHint("2"), 86400, 1));
        // No frame runs in the background; a report waits for the return.
        before = coins();
        GameActivity.nativeBackground();
        expectCalls("leaving twice");
        GameActivity.executeCpp("incentive");
        GameActivity.nativeStepFrames(5);
        check(coins() == before, "a report was delivered while the game was in the background");
        GameActivity.nativeForeground();
        // Not Android: the full-screen ad, then the reminder is cancelled.
        expectCalls("foreground", call("showIntersAd"), call("deletePush", 1));
        GameActivity.nativeStepFrames(1);
        paid = coins() - before;
        check(paid >= 200 && paid <= 419, "the report kept over the background paid " + paid);
        check(host.wrongThread.isEmpty(), "host calls on another thread: " + host.wrongThread);
    }

    /** The answer the playthrough types for the first riddle. */
    static String firstAnswer() {
        String riddle = scriptUntil("# Riddle 2").substring(scriptUntil("# Riddle 1").length());
        for (String line : riddle.split("\n"))
            if (line.startsWith("type ")) return line.substring(5);
        throw new AssertionError("the playthrough types no answer for riddle 1");
    }

    static void android() throws Exception {
        final String answer = firstAnswer();
        start(true);
        expectCalls("start", call("setupMovie"), call("hideHeaderBanner"), call("deletePush", 1));
        script(scriptUntil("# Riddle 1"));
        host.take();
        // The help, then riddle 1 on a phone: the keyboard covers the answer
        // button, and its return key judges nothing.
        script("tap selectBtn0\nwait 0.6\n"
               + "wait 1.1\ntap tap\nwait 1.1\ntap tap\nwait 1.1\ntap tap\nwait 1.1\ntap tap\nwait 0.6\n"
               + "expect-visible answer\ntap-at 266 117\nexpect-hidden answer\ntype " + answer + "\nkey Return\nwait 0.3\n"
               + "expect-visible answer\n");
        check(GameActivity.nativeRunScript("expect-visible correct\n") != null, "the return key judged on Android");
        // The typed answer stays in the box; the answer button judges it.
        script("tap answer\nwait 0.3\nexpect-visible correct\n"
               + "tap close\nwait 2.4\ntap Yes\nwait 0.4\ntap back\nwait 2.4\n");
        host.take();
        GameActivity.nativeBackground();
        expectCalls("background", call("push", "No.2 のヒント\n" + firstHint("2"), 86400, 1));
        GameActivity.nativeForeground();
        // Android: no full-screen ad on the way back.
        expectCalls("foreground", call("deletePush", 1));
    }

    /**
     * Copies a shipped table into the data folder with the last field of the
     * rows with ids first..last set to 1 (solved, shown, found).
     */
    static void saveTable(String file, int first, int last) throws IOException {
        List<String> out = new ArrayList<>();
        for (String line : Files.readAllLines(resources.resolve("res/CSVData/" + file), StandardCharsets.UTF_8)) {
            String id = line.substring(0, Math.max(0, line.indexOf(',')));
            if (id.matches("\\d+") && Integer.parseInt(id) >= first && Integer.parseInt(id) <= last)
                line = line.substring(0, line.lastIndexOf(',') + 1) + "1";
            out.add(line);
        }
        Files.write(data.resolve(file), out, StandardCharsets.UTF_8);
    }

    // The keyword entry on a phone, with the first floor's riddles solved.
    static void keyword() throws Exception {
        saveTable("Issue.csv", 1, 9);
        saveTable("Sentence.csv", 1, 1);
        Files.writeString(data.resolve("settings.json"), "{\"coins\": 400, \"failedCount\": 10}\n");
        start(true);
        StringBuilder toKeyword = new StringBuilder(
            "expect-scene TITLE\ntap play\nwait 2.5\nexpect-scene MAIN\nwait 1.5\ntap nextArea\nwait 2.5\n"
            + "expect-scene SENTENCE\n");
        for (int i = 0; i < 40; i++) toKeyword.append("tap-at 320 300\nwait 0.5\n");
        script(toKeyword + "wait 2.5\nexpect-visible keywordBox\n");
        host.take();
        // The phone's return key submits nothing; the done button takes the
        // word while the keyboard is up.
        script("tap keywordBox\ntype ちがう\nkey Return\nwait 0.5\n");
        check(GameActivity.nativeRunScript("expect-visible frame\n") != null, "the return key submitted on Android");
        script("tap keywordBox\ntap done\nwait 0.3\nexpect-visible frame\ntap Yes\nwait 0.5\n");
        // A video for letters: its report gives two letters on the story
        // screen, not coins.
        script("tap hint\nwait 0.3\ntap Yes\nwait 0.3\n");
        expectCalls("the keyword hint's video", call("showMovie"));
        int before = coins();
        GameActivity.executeCpp("incentive");
        GameActivity.nativeStepFrames(1);
        script("wait 0.5\nexpect-text hint 究極ヒント\n");
        check(coins() == before, "the video on the story screen paid coins");
        GameActivity.nativeBackground();
        host.take();
        GameActivity.nativeForeground();
        expectCalls("foreground on Android", call("deletePush", 1));
    }

    static void missing() throws Exception {
        start(false);
        expectCalls("start", call("setupMovie"), call("hideHeaderBanner"), call("deletePush", 1));
        script("expect-scene TITLE\n");
        // A finger on the title's other-apps button (at 320, 185 in the
        // design, y up; the frame's pixels have y down), through the native
        // touch entry; an action the game does not know does nothing.
        GameActivity.nativeStepFrames(30);
        GameActivity.nativeTouch(7, 320, 951);
        GameActivity.nativeTouch(0, 320, 951);
        GameActivity.nativeTouch(2, 320, 951);
        expectCalls("a finger on the other-apps button", call("otherApp"));
        GameActivity.nativeTouch(0, 320, 100);
        GameActivity.nativeTouch(2, 320, 100);
        expectCalls("a finger on nothing");
        GameActivity.nativeBackground();
        expectCalls("background without push");
        GameActivity.nativeForeground();
        expectCalls("foreground", call("showIntersAd"), call("deletePush", 1));
        script(scriptUntil("# Riddle 1"));
        script("expect-scene MAIN\n");
    }

    static void throwing() throws Exception {
        host.throwing.addAll(List.of("setupMovie", "hideHeaderBanner", "push", "showMovie"));
        start(false);
        expectCalls("start", call("setupMovie"), call("hideHeaderBanner"), call("deletePush", 1));
        script(scriptUntil("# Riddle 2"));
        script("tap selectBtn1\nwait 0.6\nexpect-text number No.2\n");
        host.take();
        script("tap getCoin\n");
        expectCalls("coin button", call("showMovie"));
        int before = coins();
        GameActivity.executeCpp("incentive");
        GameActivity.nativeStepFrames(1);
        check(coins() > before, "the video asked for by a throwing method did not pay");
        GameActivity.nativeBackground();
        GameActivity.nativeForeground();
        expectCalls("leaving and coming back", call("push", "No.2 のヒント\n" + firstHint("2"), 86400, 1),
                    call("showIntersAd"), call("deletePush", 1));
    }

    static final int BURST = 10_000;

    static void burst() throws Exception {
        start(false);
        host.take();
        Thread sender = new Thread(() -> {
            for (int i = 1; i <= BURST; i++) {
                GameActivity.executeCpp("burst-" + i);
                // Now and then a pause, so the reports spread over frames.
                if (i % 500 == 0) {
                    try {
                        Thread.sleep(1);
                    } catch (InterruptedException e) {
                        throw new AssertionError(e);
                    }
                }
            }
        }, "sender");
        sender.start();
        // Frames go on while the reports come; the game answers through them.
        int frames = 0;
        while (sender.isAlive() || frames < 10) {
            GameActivity.nativeStepFrames(1);
            frames++;
        }
        sender.join();
        GameActivity.nativeStepFrames(1);
        script("expect-scene TITLE\ntap play\nwait 2.5\nexpect-scene SENTENCE\n");
        // The log lines of the deliveries are checked by the runner.
        System.out.println("burst: " + BURST + " reports sent over " + frames + " frames");
    }

    public static void main(String[] args) throws Exception {
        if (args.length != 4) {
            System.err.println("usage: HostCheck play|android|keyword|missing|throwing|burst RESOURCE_DIR DATA_DIR SCRIPT");
            System.exit(2);
        }
        resources = Path.of(args[1]);
        data = Path.of(args[2]);
        firstFloorScript = Files.readString(Path.of(args[3]), StandardCharsets.UTF_8);
        GameActivity.install(host);
        String check = args[0];
        // The game gets its own thread, as on a phone (not the one that loaded the class).
        Throwable[] thrown = new Throwable[1];
        Thread game = new Thread(() -> {
            try {
                switch (check) {
                    case "play": play(); break;
                    case "android": android(); break;
                    case "keyword": keyword(); break;
                    case "missing": missing(); break;
                    case "throwing": throwing(); break;
                    case "burst": burst(); break;
                    default: throw new AssertionError("unknown check " + check);
                }
            } catch (Throwable e) {
                thrown[0] = e;
            }
        }, "game");
        game.start();
        game.join();
        if (thrown[0] != null) {
            failures++;
            System.out.println("FAIL: " + thrown[0]);
            thrown[0].printStackTrace(System.out);
        }
        System.out.println(failures == 0 ? "PASS " + check : "FAIL " + check + ": " + failures + " failed");
        System.out.flush();
        System.exit(failures == 0 ? 0 : 1);
    }
}
