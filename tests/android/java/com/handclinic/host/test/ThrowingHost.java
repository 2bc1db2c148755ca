package com.handclinic.host.test;

/** A host whose methods fail in the ways a real one can. */
public class ThrowingHost extends RecordingHost {
    static final class Unprintable extends RuntimeException {
        private static final long serialVersionUID = 1L;

        @Override
        public String toString() {
            throw new IllegalStateException("cannot even say what went wrong");
        }
    }

    @Override
    public void ADShowVideo(String tag) {
        super.ADShowVideo(tag);  // records, and queues a reward that must never come
        throw new IllegalStateException("no video for " + tag);
    }

    @Override
    public void TestADShowVideo(String tag) {
        throw new Unprintable();
    }

    @Override
    public void onChannelInfo(String unused) {
        throw new StackOverflowError("deep");
    }

    @Override
    public void ADShowAlert(String message) {
        if (message.startsWith("long")) {
            char[] many = new char[100000];
            java.util.Arrays.fill(many, 'z');
            throw new IllegalArgumentException(new String(many));
        }
        super.ADShowAlert(message);
    }

    @Override
    public void CustomizeImg(String number) {
        throw new RuntimeException("\u56fe\u7247 " + number + " \u4e0d\u5728");  // "picture n not there"
    }
}
