#pragma once

#include <cstdint>

#include "windows/answering_window.h"

class QLineEdit;
class QScrollBar;

// Unit5: the zoom window: sets Scale from a typed number or the scroll bar. The main window waits,
// disabled, while it is shown: the window says when it is shown (Shown) and when it has gone
// (Answered).
class Tzw : public AnsweringWindow {
    Q_OBJECT

  public:
    explicit Tzw(QWidget* parent = nullptr);
    ~Tzw() override;

    QLineEdit* xr;
    QScrollBar* Sb;

    void xrChange();
    // Enter in the text box applies the value.
    void close_(int key);
    void SbScroll(int position);

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void FormCreate();
    void FormShow();
    void FormClose();
    // Gives control back to the main window with the scale it is to use from now on.
    void Leave();

    // The scale of the last accepted value, brought back when the window goes with a text that
    // would be refused.
    std::uint16_t accepted_ = 0;
};

extern Tzw* zw;
