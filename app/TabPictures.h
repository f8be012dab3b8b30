#pragma once
// The small pictures of the page tabs and the popup menu, drawn in code so that they need no
// data files: a sheet with check boxes for the options and an eye for the eye examination, a bell
// for the reminders.
#include <QIcon>

QIcon OptionsPicture();
QIcon EyePicture();
QIcon BellPicture();
