package android.widget;

import android.content.Context;
import bridgetest.Calls;

/**
 * android.widget.Toast. The durations are deliberately not Android's 0 and 1: the bridge must read them from the
 * fields.
 */
public class Toast {
  public static final int LENGTH_SHORT = 2000;
  public static final int LENGTH_LONG = 3500;

  private final CharSequence text;
  private final int duration;

  private Toast(CharSequence text, int duration) {
    this.text = text;
    this.duration = duration;
  }

  public static Toast makeText(Context context, CharSequence text, int duration) {
    Calls.record("Toast.makeText", context, text, duration);
    return Calls.answersNull("Toast.makeText") ? null : new Toast(text, duration);
  }

  public void show() {
    Calls.record("Toast.show", text, duration);
  }
}
