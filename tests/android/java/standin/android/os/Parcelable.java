package android.os;

/** Stand-in: a value an intent can carry. */
public interface Parcelable {}
