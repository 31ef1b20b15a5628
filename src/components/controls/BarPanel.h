#pragma once

#include <QWidget>

namespace nuvolar::components {

// The bar's background panel: a single black border line around a
// client area with a raised bevel, in the button face colour. The bar's
// controls sit on client(), so their positions count from inside the
// border, as on a classic panel.
class BarPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBorder = 1;

    explicit BarPanel(QWidget* parent = nullptr);

    QWidget* client() const { return client_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* client_;
};

}  // namespace nuvolar::components
