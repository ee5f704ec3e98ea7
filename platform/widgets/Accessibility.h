#pragma once

class QString;

// Makes our self-painted controls readable by assistive technology: installs the
// factory that gives TLabel, TPanel, TImage and TRadioGroup their interfaces.
void installAccessibleFactory();

// A caption as it is shown: "&x" shows "x" (underlined), "&&" shows "&".
QString withoutAccessKeys(const QString &caption);
