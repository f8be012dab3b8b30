#pragma once
// The About box: product name, version and a link to the maker's site. Created hidden at
// start-up and shown modally; it stays in memory between showings.
#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;

// Opens the maker's web site with the user's default browser.
void OpenMakerSite();

class TFmAbout : public QDialog {
  Q_OBJECT
public:
  explicit TFmAbout(QWidget* AParent = nullptr);

  QGroupBox* GroupBox1 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* LbVersion = nullptr;
  // Where the activity hook learns of the user's input, so that a report can say.
  QLabel* LbActivitySource = nullptr;
  // What the call state watches (with the option to wait during calls on), and through what.
  QLabel* LbCallSources = nullptr;
  QLabel* LbSite = nullptr;
  QPushButton* Button1 = nullptr;

  void FormCreate();
  void Button1Click();
  void LbSiteClick();
  void LbSiteMouseEnter();
  void LbSiteMouseLeave();
  // Sets LbActivitySource from the hook library.
  void ShowActivitySource();
  // Sets LbCallSources from the call state.
  void ShowCallSources();

protected:
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
  void keyPressEvent(QKeyEvent* AEvent) override;
  void showEvent(QShowEvent* AEvent) override;
};
