package cobblewick.host.test;

import java.util.ArrayList;
import java.util.Collections;
import java.util.List;

/**
 * The host bridge on its own in a real virtual machine: calls made from
 * native threads the machine did not start (attached for the call), on the
 * machine's own thread, to methods that are missing or throw, with texts
 * beyond U+FFFF. Prints PASS or FAIL lines; exit status 0 when all held.
 */
public final class BridgeCheck {
    private BridgeCheck() {}

    static {
        System.loadLibrary("cobblewick_checks");
    }

    static native boolean call(String classPath, String name, String signature, String text, int number,
                               boolean newThread);

    static final String SELF = "cobblewick/host/test/BridgeCheck";
    static final List<String> received = Collections.synchronizedList(new ArrayList<>());

    // The host methods the bridge calls.
    public static void take(String text, int number) {
        received.add(text + "|" + number + "|" + (Thread.currentThread().getName().equals("main") ? "main" : "other"));
    }

    public static void refuse() {
        throw new IllegalStateException("the host refuses");
    }

    static int failures;

    static void check(boolean ok, String what) {
        if (!ok) {
            failures++;
            System.out.println("FAIL: " + what);
        }
    }

    static List<String> takeReceived() {
        synchronized (received) {
            List<String> out = new ArrayList<>(received);
            received.clear();
            return out;
        }
    }

    public static void main(String[] args) throws Exception {
        final String text = "No.2 のヒント\n𠮷野家‥😀";
        check(text.codePointCount(0, text.length()) == text.length() - 2, "the text has two characters beyond U+FFFF");
        for (boolean newThread : new boolean[] {false, true}) {
            String where = newThread ? "other" : "main";
            check(call(SELF, "take", "(Ljava/lang/String;I)V", text, 86400, newThread), "take on " + where);
            check(takeReceived().equals(List.of(text + "|86400|" + where)), "the text whole, on " + where);

            // What is missing is reported, and nothing is called.
            check(!call(SELF, "take", "(Ljava/lang/String;)V", text, 0, newThread), "a wrong signature was called");
            check(!call(SELF, "absent", "()V", "", 0, newThread), "a missing method was called");
            check(!call("cobblewick/host/test/Absent", "take", "(Ljava/lang/String;I)V", text, 1, newThread),
                  "a method of a missing class was called");
            check(takeReceived().isEmpty(), "something was called on " + where);

            // A throwing method: cleared, and the next call works.
            check(call(SELF, "refuse", "()V", "", 0, newThread), "refuse on " + where);
            check(call(SELF, "take", "(Ljava/lang/String;I)V", "next", 1, newThread), "the call after an exception");
            check(takeReceived().equals(List.of("next|1|" + where)), "the call after an exception arrived");
        }
        // Many native threads, one after another: each attached and let go.
        for (int i = 0; i < 200; i++) call(SELF, "take", "(Ljava/lang/String;I)V", "n", i, true);
        List<String> many = takeReceived();
        check(many.size() == 200 && many.get(199).equals("n|199|other"), "200 calls from native threads: " + many.size());
        System.out.println(failures == 0 ? "PASS bridge" : "FAIL bridge: " + failures + " failed");
        System.exit(failures == 0 ? 0 : 1);
    }
}
