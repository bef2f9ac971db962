#pragma once
// The Android classes the desktop emulates, as far as the game uses them:
//   android.content.Intent   static ACTION_SEND, ACTION_CHOOSER, EXTRA_SUBJECT, EXTRA_TEXT, EXTRA_TITLE,
//                            EXTRA_INTENT (the platform's string values); constructors () and (String
//                            action); setAction, setType, putExtra(String, String|boolean|int|long|double)
//                            each returning the intent; getAction, getType, getStringExtra; static
//                            createChooser(Intent, String title)
//   android.app.Activity     startActivity(Intent): a send intent of a text type, directly or through a
//                            chooser, opens a share sheet (share_sheet.h); anything else is an error
// and sets the bridge's current activity.

namespace android {

class Bridge;
class ShareSheets;

inline constexpr char kIntentClass[] = "android.content.Intent";
inline constexpr char kActivityClass[] = "android.app.Activity";

// `sheets` outlives the bridge.
void install_desktop_classes(Bridge& bridge, ShareSheets& sheets);

}  // namespace android
