#pragma once

#include <QString>

// The name of the CSV file that the chooser last confirmed, as it listed it;
// "" when none was confirmed in its latest showing. Program-wide.
QString& SelectedCSV();
