package com.handclinic.host.test;

/** Has a method of an operation's name but does not implement the host interface. */
public class NotAHost {
    public void ADShowVideo(String tag) {}
}
