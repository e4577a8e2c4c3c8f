#pragma once

#include <QString>

// The catalogue's statements and requests as text, apart from the controls that run them. Values
// that come from outside the program (a market code, a login, a language) enter only inside the
// templates' quotes, with their quotes doubled.
namespace CatalogueRequests {

// What the sample list is asked for.
struct SampleList
{
    long group = 0;      // $SDG_CODE$, 0 for none
    long category = 0;   // $SDC_CODE$
    QString market;      // $LMK_CODE$, empty for none
    QString dropped;     // $DROPVAL$: the dropped filter's key as it is ("1" when none)
    QString year;        // $ACTYEAR$: the year filter's key as it is ("Null" when none)
    long department = 0; // $SDP_CODE$
    QString language;    // $LANG_CODE$: the language the list is shown in
    int userLevel = 0;   // $USERLEVEL$: the rights' flags
    QString login;       // $LOGIN_NAME$: the effective user name
};

// The nine-placeholder template of Vob_SampleDoc_load, filled in one pass.
QString sampleList(const SampleList& list);

// The market filter's request: every market for administrators and stock managers, else the
// markets the connection's login may see, not dropped, in the language.
QString marketFilter(int flags, const QString& language);
// A request made of a procedure and the language between quotes ("exec name 'E'").
QString withLanguage(const QString& procedure, const QString& language);
// The categories of a group (its key as digits, or NULL) in a language.
QString categories(const QString& groupKey, const QString& language);
// The years of activity, newest first.
QString years();
// The stock rows of a sample, by department.
QString stockRows(long sampleCode);
// The sample list's row of one sample as stored, with a department's stock, in a language.
QString listRow(long sampleCode, long department, const QString& language);
// The record of a sample in a language.
QString record(long sampleCode, const QString& language);
// The texts of one message in a language, in line order.
QString message(int number, const QString& language);
// The screen texts of a screen in a language.
QString screenTexts(const QString& screen, const QString& language);
// The toolbar definitions of a user and an application.
QString toolbar(int userCode, int applicationId);

} // namespace CatalogueRequests
