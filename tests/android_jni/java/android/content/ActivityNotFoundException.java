package android.content;

/** What startActivity throws when nothing handles the intent. */
public class ActivityNotFoundException extends RuntimeException {
  public ActivityNotFoundException(String message) {
    super(message);
  }
}
