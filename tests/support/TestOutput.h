#pragma once

#include <QString>

// The folder where tests leave files for review (screenshots, exports, prints): the build's
// test-output folder, or KEL_TEST_OUTPUT when set. Made when missing.
QString testOutputFolder();

// The path of a file of that name in the test-output folder.
QString testOutputFile(const QString& name);
