#include "app/startup/AfterFirstFrame.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace nuvolar::app {

namespace {

// Watches the widget until it is shown (its native window exists by then),
// then that window until it is first exposed. Qt paints and flushes an
// exposed window while it handles the exposure, so work queued from here
// runs after the frame.
class FirstFrameWatch : public QObject {
public:
    FirstFrameWatch(QWidget& window, QObject* context, std::function<void()> work)
        : QObject(&window), widget_(window), context_(context), work_(std::move(work))
    {
        if (widget_.windowHandle() && widget_.windowHandle()->isExposed()) {
            finish();
        } else if (!watchWindow()) {
            widget_.installEventFilter(this);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &widget_ && event->type() == QEvent::Show) {
            if (watchWindow()) widget_.removeEventFilter(this);
        } else if (watched == window_ && event->type() == QEvent::Expose && window_->isExposed()) {
            window_->removeEventFilter(this);
            finish();
        }
        return false;
    }

private:
    void finish()
    {
        if (context_) QTimer::singleShot(0, context_.data(), std::move(work_));
        deleteLater();
    }

    bool watchWindow()
    {
        window_ = widget_.windowHandle();
        if (!window_) return false;
        window_->installEventFilter(this);
        return true;
    }

    QWidget& widget_;
    QPointer<QWindow> window_;
    QPointer<QObject> context_;
    std::function<void()> work_;
};

}  // namespace

void runAfterFirstFrame(QWidget& window, QObject* context, std::function<void()> work)
{
    new FirstFrameWatch(window, context, std::move(work));
}

}  // namespace nuvolar::app
