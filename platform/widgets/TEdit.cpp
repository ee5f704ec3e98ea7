/*
 * Raises QLineEdit's default limit of 32767 characters to the largest int.
 */
#include "platform/widgets/TEdit.h"

#include <limits>

TEdit::TEdit(QWidget *parent) : QLineEdit(parent) { setMaxLength(std::numeric_limits<int>::max()); }
