package android.content;

import bridgetest.Calls;

/** android.content.Intent, with its action only. */
public class Intent {
  private String action;

  public Intent() {
    Calls.record("Intent.<init>");
  }

  public Intent setAction(String action) {
    Calls.record("Intent.setAction", action);
    this.action = action;
    return this;
  }

  public String getAction() {
    return action;
  }

  @Override
  public String toString() {
    return "Intent { act=" + action + " }";
  }
}
