package com.handclinic.host.test;

import com.handclinic.host.HostAnswers;
import com.handclinic.host.HostOperations;

import java.lang.reflect.Method;
import java.util.ArrayList;
import java.util.Collections;
import java.util.List;
import java.util.concurrent.atomic.AtomicInteger;

/** Static helpers the native tests call. */
public final class Probe {
    private Probe() {}

    /** What the app's activity does first. */
    public static void loadGameLibrary() {
        System.loadLibrary("handclinic");
    }

    /** "U+9690 U+0000 ..." : what a string holds, in plain ASCII whatever the conversion. */
    public static String codePoints(String s) {
        StringBuilder out = new StringBuilder();
        for (int i = 0; i < s.length(); ) {
            int cp = s.codePointAt(i);
            i += Character.charCount(cp);
            if (out.length() > 0) out.append(' ');
            out.append(String.format("U+%04X", cp));
        }
        return out.toString();
    }

    /** The methods HostOperations declares, sorted, comma-separated. */
    public static String operationNames() {
        List<String> names = new ArrayList<>();
        for (Method m : HostOperations.class.getDeclaredMethods()) {
            if (m.getParameterCount() != 1 || m.getParameterTypes()[0] != String.class
                    || m.getReturnType() != void.class)
                throw new AssertionError(m + " is no operation method");
            names.add(m.getName());
        }
        Collections.sort(names);
        return String.join(",", names);
    }

    /** Posts one answer from a new Java thread and waits for that thread; returns what post returned. */
    public static boolean postFromThread(final String receiver, final String callback, final String payload)
            throws InterruptedException {
        final boolean[] result = new boolean[1];
        Thread t = new Thread(() -> result[0] = HostAnswers.post(receiver, callback, payload), "probe-poster");
        t.start();
        t.join();
        return result[0];
    }

    /** An answer whose payload is `length` copies of 'x'. */
    public static boolean postLong(int length) throws InterruptedException {
        char[] text = new char[length];
        java.util.Arrays.fill(text, 'x');
        return postFromThread(null, "callYSVal", new String(text));
    }

    /** `threads` threads each post `each` answers "callBool" with payload "true"; returns how many were taken. */
    public static int postMany(int threads, final int each) throws InterruptedException {
        final AtomicInteger taken = new AtomicInteger();
        List<Thread> all = new ArrayList<>();
        for (int i = 0; i < threads; i++) {
            Thread t = new Thread(() -> {
                for (int k = 0; k < each; k++)
                    if (HostAnswers.send("callBool", "true")) taken.incrementAndGet();
            }, "probe-poster-" + i);
            all.add(t);
            t.start();
        }
        for (Thread t : all) t.join();
        return taken.get();
    }
}
