/*
 * Declares access to the built-in explanation, returned as bytes by reference.
 */
#pragma once

#include <QByteArray>

const QByteArray& builtInExplanation();
