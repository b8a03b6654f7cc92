package android.app;

import android.content.ActivityNotFoundException;
import android.content.Context;
import android.content.Intent;
import bridgetest.Calls;

/** android.app.Activity: starts the one activity the game asks for, the Wi-Fi picker, while it is installed. */
public class Activity extends Context {
  private final String name;

  public Activity(String name) {
    this.name = name;
  }

  public void startActivity(Intent intent) {
    Calls.record("Activity.startActivity", this, intent);
    if (!Calls.pickerInstalled() || !"android.net.wifi.PICK_WIFI_NETWORK".equals(intent.getAction())) {
      throw new ActivityNotFoundException("No Activity found to handle " + intent);
    }
  }

  @Override
  public String toString() {
    return name;
  }
}
