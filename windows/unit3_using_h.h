#pragma once

#include <QWidget>
#include <array>

class QLabel;

// Unit3: help on using the program: what to do "in order to" each of twelve things.
class Tusing_h : public QWidget {
    Q_OBJECT

  public:
    explicit Tusing_h(QWidget* parent = nullptr);
    ~Tusing_h() override;

    QLabel* Label3;
    // h1 to h12, each after its check-mark bullet.
    std::array<QLabel*, 12> h{};
};

extern Tusing_h* using_h;
