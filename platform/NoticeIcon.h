#pragma once
// The icon a notification server is given for a notice.
#include "INotifications.h"

#include <QString>

// ANotice's theme name where the desktop's theme has it (AThemeHasIcon); otherwise, as when the
// program runs from its own folder and nothing installed the themed icon, ANotice's icon file
// as a file:// URI, so that the notice still shows the program's icon. The name again when the
// notice has no such file.
QString NoticeIcon(const TNotice& ANotice, bool AThemeHasIcon);
