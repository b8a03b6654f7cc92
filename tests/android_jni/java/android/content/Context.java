package android.content;

/** android.content.Context: what Toast.makeText takes. */
public abstract class Context {}
