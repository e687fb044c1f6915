package cobblewick.host.bench;

import cobblewick.host.GameActivity;

import java.nio.file.Files;
import java.nio.file.Path;

/**
 * Costs of the phone edition's door, measured in a Java virtual machine:
 * a frame of the still title, the same frame while another thread posts
 * host reports without pause, posting one report and delivering it, and a
 * tap whose button calls the host through the bridge.
 *
 * Arguments: RESOURCE_DIR DATA_DIR. Prints one line per figure.
 */
public final class JniBench {
    private JniBench() {}

    static volatile boolean sending = true;

    static double nsPerFrame(int frames) {
        long t0 = System.nanoTime();
        GameActivity.nativeStepFrames(frames);
        return (System.nanoTime() - t0) / (double) frames;
    }

    public static void main(String[] args) throws Exception {
        Path data = Path.of(args[1]);
        Files.createDirectories(data);
        String error = GameActivity.nativeStart(args[0], data.toString(), false, false);
        if (error != null) throw new AssertionError(error);
        GameActivity.nativeStepFrames(120);  // the title is up and still
        for (int round = 0; round < 3; round++) nsPerFrame(300);
        double still = nsPerFrame(600);

        long[] sent = new long[1];
        Thread sender = new Thread(() -> {
            while (sending) {
                GameActivity.executeCpp("nothing");
                sent[0]++;
            }
        });
        sender.start();
        while (sent[0] < 10_000) Thread.onSpinWait();
        long before = sent[0];
        double busy = nsPerFrame(6000);
        long during = sent[0] - before;
        sending = false;
        sender.join();
        GameActivity.nativeStepFrames(1);

        final int posts = 200_000;
        long t0 = System.nanoTime();
        for (int i = 0; i < posts; i++) GameActivity.executeCpp("nothing");
        double post = (System.nanoTime() - t0) / (double) posts;
        t0 = System.nanoTime();
        GameActivity.nativeStepFrames(1);
        double deliver = (System.nanoTime() - t0) / (double) posts;

        // A tap on the title's share button: touch routing, the button and
        // one host call (otherApp) through the bridge.
        final int taps = 2000;
        String script = "tap share\n".repeat(taps);
        t0 = System.nanoTime();
        error = GameActivity.nativeRunScript(script);
        double tap = (System.nanoTime() - t0) / (double) taps;
        if (error != null) throw new AssertionError(error);

        System.out.printf("frame on the still title: %.1f us%n", still / 1000);
        System.out.printf("a tap on the title's share button with its host call: %.1f us%n", tap / 1000);
        System.out.printf("frame while another thread posts reports: %.1f us (%d reports, %.0f a frame)%n",
                          busy / 1000, during, during / 6000.0);
        System.out.printf("posting one report (executeCpp): %.0f ns; delivering it at the next frame: %.0f ns%n", post,
                          deliver);
        System.exit(0);
    }
}
