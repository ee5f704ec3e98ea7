#pragma once

class QString;
class QWidget;

// Makes our self-painted controls readable by assistive technology: installs the
// factory that gives TLabel, TPanel, TImage and TRadioGroup their interfaces.
void installAccessibleFactory();

// The caption label (a TLabel) that names control (a TLabel or TPanel) for
// assistive technology: control is labelled by it, it is the label for control.
void setAccessibleLabel(QWidget *control, QWidget *label);

// A caption as it is shown: "&x" shows "x" (underlined), "&&" shows "&".
QString withoutAccessKeys(const QString &caption);
