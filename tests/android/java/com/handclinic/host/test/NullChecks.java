package com.handclinic.host.test;

/** Hot code that meets null often: compiled, the VM turns its SIGSEGV into NullPointerException. */
public final class NullChecks {
    private NullChecks() {}

    private static int length(String s) {
        return s.length();
    }

    /** How many of `rounds` calls met null (every second one). */
    public static int run(int rounds) {
        String[] values = {"a", null};
        int caught = 0;
        for (int i = 0; i < rounds; i++) {
            try {
                length(values[i & 1]);
            } catch (NullPointerException e) {
                caught++;
            }
        }
        return caught;
    }
}
