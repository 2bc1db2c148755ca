package com.handclinic.host.test;

import com.handclinic.host.ReferenceHost;

import java.lang.ref.WeakReference;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;

/**
 * The reference host with a record of every call: the operation name it
 * reports, the name of the Java method the native side invoked (from the stack), the
 * argument as code points, and the calling thread. It can also keep a weak
 * reference to each argument string, to show that the native side holds none.
 */
public class RecordingHost extends ReferenceHost {
    private static final List<String> calls = new ArrayList<>();
    private static final List<WeakReference<String>> arguments = new ArrayList<>();
    private static boolean trackArguments;
    /** Answers leave from this Java thread, as an SDK's callbacks would. */
    private static final ExecutorService worker = Executors.newSingleThreadExecutor(r -> {
        Thread t = new Thread(r, "recording-host-answers");
        t.setDaemon(true);
        return t;
    });

    public RecordingHost() {
        super(worker);
    }

    /** Waits until every answer queued so far has been posted. */
    public static void drainWorker() throws Exception {
        worker.submit(() -> {}).get();
    }

    @Override
    protected void onCall(String operation, String argument) {
        // The bottom frame is the method the native side invoked.
        StackTraceElement[] stack = new Throwable().getStackTrace();
        String method = stack[stack.length - 1].getMethodName();
        synchronized (calls) {
            if (trackArguments) {
                arguments.add(new WeakReference<>(argument));
            } else {
                calls.add(operation + "|" + method + "|" + Probe.codePoints(argument) + "|"
                        + Thread.currentThread().getName());
            }
        }
    }

    /** The calls since the last take, one "operation|method|code points|thread" line each. */
    public static String takeCalls() {
        synchronized (calls) {
            String all = String.join("\n", calls);
            calls.clear();
            return all;
        }
    }

    /** From now on only weak references to the arguments are kept. */
    public static void trackArguments() {
        synchronized (calls) {
            trackArguments = true;
            arguments.clear();
        }
    }

    /** How many tracked arguments are still reachable after collecting as hard as we can. */
    public static int liveArguments() throws InterruptedException {
        int live = 0;
        for (int attempt = 0; attempt < 20; attempt++) {
            System.gc();
            live = 0;
            synchronized (calls) {
                for (WeakReference<String> ref : arguments)
                    if (ref.get() != null) live++;
            }
            if (live == 0) break;
            Thread.sleep(10);
        }
        return live;
    }

    public static int trackedArguments() {
        synchronized (calls) {
            return arguments.size();
        }
    }
}
