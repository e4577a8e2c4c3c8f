#pragma once

#include <QString>

// The folder where tests leave files for review (screenshots, exports, prints): the build's
// test-output folder, or KEL_TEST_OUTPUT when set. Made when missing.
QString testOutputFolder();

// The path of a file of that name in the test-output folder; a test run for the server engine
// gets "name@postgres.png" for "name.png", so that both runs of a suite keep their files.
QString testOutputFile(const QString& name);
