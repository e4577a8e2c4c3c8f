#pragma once

#include <QString>
#include <QStringList>

class QImage;
class QWidget;

// The texts of a window that its controls cannot show whole: every shown label, button, option,
// check box and frame caption whose text is wider or taller than the room its control gives it,
// as "objectName: text". Empty when everything fits.
QStringList cutTexts(QWidget* window);

// Saves the window's picture as a test-output file for review, and gives its cut texts.
QStringList saveScreenShot(QWidget* window, const QString& name);

// Two pictures side by side on white, a small gap between them.
QImage sideBySide(const QImage& left, const QImage& right);
