package bridgetest;

import com.tallbeam.salon.SalonActivity;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.HashSet;
import java.util.List;
import java.util.Map;
import java.util.Set;

/**
 * What the bridge did to the stand-ins: every call with its arguments and the name of the thread it came on. A test
 * can tell a method to throw or to answer null, take the activity away, or remove the Wi-Fi picker.
 */
public final class Calls {
  private static final List<String> calls = new ArrayList<>();
  private static final List<String> threads = new ArrayList<>();
  private static final Map<String, String> failing = new HashMap<>();
  private static final Set<String> answeringNull = new HashSet<>();
  private static boolean pickerInstalled = true;

  private Calls() {}

  /** Records method(args) and then throws, when the method was told to. */
  public static void record(String method, Object... args) {
    String fault;
    synchronized (Calls.class) {
      StringBuilder call = new StringBuilder(method).append('(');
      for (int i = 0; i < args.length; ++i) {
        if (i > 0) call.append(", ");
        call.append(args[i]);
      }
      calls.add(call.append(')').toString());
      threads.add(Thread.currentThread().getName());
      fault = failing.get(method);
    }
    if (fault != null) throw new IllegalStateException(fault);
  }

  public static synchronized boolean answersNull(String method) {
    return answeringNull.contains(method);
  }

  public static synchronized boolean pickerInstalled() {
    return pickerInstalled;
  }

  public static synchronized void failOn(String method, String message) {
    failing.put(method, message);
  }

  public static synchronized void answerNull(String method) {
    answeringNull.add(method);
  }

  public static synchronized void setPickerInstalled(boolean installed) {
    pickerInstalled = installed;
  }

  public static void setActivity(boolean present) {
    SalonActivity.currentActivity = present ? SalonActivity.MAIN : null;
  }

  /** Forgets the calls and the faults; the activity and the picker are back. */
  public static synchronized void reset() {
    calls.clear();
    threads.clear();
    failing.clear();
    answeringNull.clear();
    pickerInstalled = true;
    setActivity(true);
  }

  public static synchronized String[] calls() {
    return calls.toArray(new String[0]);
  }

  public static synchronized String[] threads() {
    return threads.toArray(new String[0]);
  }
}
