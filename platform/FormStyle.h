#pragma once
// The look the program's forms share: group boxes draw their caption on the frame's top line,
// as the layouts were designed for, instead of above it, so that controls placed near a group
// box's top stay inside its frame.
class QWidget;

// Marks AForm (a top-level window) as one of the program's forms. The application's style then
// draws the group boxes inside it that way; every other control keeps the style's own look.
void ApplyFormStyle(QWidget* AForm);

// Sizes AControl to its text (adjustSize), or only its height to the text's (AHeightOnly: a
// drop-down list of a set width), when it or its form first shows; at once if it already did.
// Most of the program's windows are built at start-up and stay hidden for hours: measuring text
// loads the fonts, which a window that never shows need not pay for.
void FitToText(QWidget* AControl, bool AHeightOnly = false);
