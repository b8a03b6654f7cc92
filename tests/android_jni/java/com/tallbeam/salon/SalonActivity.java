package com.tallbeam.salon;

import android.app.Activity;

/** The engine's player activity: "currentActivity" is the activity on screen, null while there is none. */
public class SalonActivity extends Activity {
  public static final SalonActivity MAIN = new SalonActivity();
  public static Activity currentActivity = MAIN;

  private SalonActivity() {
    super("main activity");
  }
}
