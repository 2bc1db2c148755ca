package com.handclinic.host;

/**
 * The road back from the host to the game. Safe from any thread; the answer
 * is handed to the game at the start of its next frame, on its main thread.
 * The game's native library must be loaded first ({@code System.loadLibrary}).
 */
public final class HostAnswers {
    /** The game's answer receiver as the scene data names it. */
    public static final String RECEIVER = "ClientIdeMessage";

    private HostAnswers() {}

    /**
     * Queues one answer: a callback name ("callMsg", "callChannel", ...) and
     * its payload for the receiver object (null or "" for the game's own
     * receiver). Returns false when the game refused it: no callback name, a
     * name over 1 KiB, a payload over 32 MiB (as UTF-8), or too much already
     * waiting because the game is not taking answers (it logs each refusal).
     */
    public static native boolean post(String receiver, String callback, String payload);

    /** {@link #post} to the game's own receiver. */
    public static boolean send(String callback, String payload) {
        return post(null, callback, payload);
    }
}
