#pragma once
// The eye-examination page: its controls and the colour, line and symbol tests.
#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;

class TEyeTestPage : public QWidget {
  Q_OBJECT
public:
  explicit TEyeTestPage(QWidget* AParent = nullptr);
  ~TEyeTestPage() override;

  // The settings controls; the main window loads and saves their state.
  QComboBox* CBTestType = nullptr;
  QComboBox* CBDificult = nullptr;
  QCheckBox* ChBInvertColor = nullptr;

  // Raised by CBTestTypeChange, CBDificultChange and ChBInvertColorClick (settings changed).
  std::function<void()> OnSettingsChanged;

  // Canvases over the four panels' windows, made at start-up and released at shutdown.
  void CreatePanelCanvases();
  void ReleasePanelCanvases();
  // The main window's paint handler: redraws the line test's cross.
  void FormPaint();
};
