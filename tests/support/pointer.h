#pragma once
// Mouse and keyboard input for widget tests.
#include <QPoint>
#include <QTest>
#include <QWidget>

// Presses and releases a mouse button on a widget at `at` (the widget's centre when null),
// as a user's single press of the button does.
inline void pressAndRelease(QWidget* widget, Qt::MouseButton button = Qt::LeftButton,
                            QPoint at = {}) {
    QTest::mousePress(widget, button, {}, at);
    QTest::mouseRelease(widget, button, {}, at);
}

// Presses the left button on a widget at `from` and moves the mouse, held down, to `to` in
// a few steps, as a user's drag does until the button is let go (releaseAt) or the drag is
// given up. Points are in the widget's coordinates; the widget keeps the mouse meanwhile.
inline void pressAndMoveTo(QWidget* widget, QPoint from, QPoint to) {
    QTest::mousePress(widget, Qt::LeftButton, {}, from);
    constexpr int kSteps = 4;
    for (int i = 1; i <= kSteps; ++i) QTest::mouseMove(widget, from + (to - from) * i / kSteps);
}

// Lets the left button go at `at`, in the coordinates of the widget that was pressed.
inline void releaseAt(QWidget* widget, QPoint at) {
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
}

// A whole drag: pressed at `from`, moved and let go at `to`.
inline void dragTo(QWidget* widget, QPoint from, QPoint to) {
    pressAndMoveTo(widget, from, to);
    releaseAt(widget, to);
}

// Presses and releases a key on a widget, as a user's single stroke of the key does.
inline void pressKey(QWidget* widget, Qt::Key key) {
    QTest::keyPress(widget, key);
    QTest::keyRelease(widget, key);
}
