/*
 * Feeds definition strings to the toolbar control and checks the faces, button slots, role
 * settings, language rules and connect string that come out. A definition holds entries parted by
 * ©, each starting with a three-character key; inside an entry ® parts the languages from the
 * groups of face with size, language rule and buttons. SetToolbarInfoStringParameters reads the
 * entry of one key, and DisplayFace then builds one of its faces, so the first has to come before
 * the second. Settings are made by role, while layout() shows the outcome as one icon letter per
 * slot, with a dot for an empty slot.
 */
#include "CaseLabel.h"
#include "ToolbarFixture.h"

#include <gtest/gtest.h>

namespace {

using ToolbarSettings = ToolbarFixture;

TEST_F(ToolbarSettings, WorkedExampleShowsThreeButtonsAtTheirSlots)
{
    ASSERT_TRUE(show(SearchDefinition));
    EXPECT_EQ(bar->MasterLanguage(), QStringLiteral("E"));
    EXPECT_EQ(bar->CurrentToolbarInfo(), QStringLiteral("EESFGIDRW®07028®QE/BAC®AHHBIILTT"));
    EXPECT_EQ(bar->FaceMinSize(), 7028);
    EXPECT_EQ(bar->LanguageIconKey(), QStringLiteral("_Q"));
    EXPECT_EQ(bar->RestrictedIconLanguages(), QStringLiteral("E"));
    EXPECT_EQ(bar->RestrictedIcon(), QStringLiteral("B"));
    EXPECT_EQ(bar->MasterOnlyIcons(), QStringLiteral("AC"));
    ASSERT_NE(bar->Faces(), nullptr);
    EXPECT_EQ(bar->Faces()->count(), 1);

    QStringList buttons;
    // The plus signs bind before the stream operator, so each record adds one string of slot
    // letter, icon name and role.
    for (const auto& record : bar->mo_Buttons()->Items())
        buttons << record->Position() + record->Name() + record->Role();
    EXPECT_EQ(buttons, QStringList({"AHH", "BII", "LTT"}));
    // Slots A and B hold H and I, and slot L is the twelfth, so nine dots stand for C to K.
    EXPECT_EQ(layout(), QStringLiteral("HI.........T"));
    EXPECT_EQ(bar->ButtonsString(), QStringLiteral("AHHBIILTT"));
}

// The defaults are key 001 and face 0. SearchDefinition has both, so the empty arguments still
// lead to a face that can be shown.
TEST_F(ToolbarSettings, EmptyKeyAndEmptyFaceMeanTheDefaults)
{
    ASSERT_TRUE(bar->SetToolbarInfoStringParameters(SearchDefinition, QString()));
    EXPECT_EQ(bar->ToolbarKey(), QStringLiteral("001"));
    EXPECT_TRUE(bar->DisplayFace(QString()));
    EXPECT_EQ(bar->CurrentFace(), QStringLiteral("0"));
}

// True from the parse does not mean that a face is there: a text without the key asked for is no
// error, but Faces() stays null and DisplayFace fails. The key 099 found nothing, so the same text
// can be given again with 088.
TEST_F(ToolbarSettings, KeyWithoutEntryParsesButHasNoFace)
{
    const QString text = QStringLiteral("001EE®0100®®AHH©088EDE®1200®®BII");
    EXPECT_TRUE(bar->SetToolbarInfoStringParameters(text, QStringLiteral("099")));
    EXPECT_EQ(bar->Faces(), nullptr);
    EXPECT_FALSE(bar->DisplayFace(QStringLiteral("0")));

    EXPECT_TRUE(bar->SetToolbarInfoStringParameters(text, QStringLiteral("088")));
    EXPECT_TRUE(bar->DisplayFace(QStringLiteral("1")));
    // BII names slot B, so slot A before it is drawn as an empty one.
    EXPECT_EQ(layout(), QStringLiteral(".I"));
}

// A key that was read once is refused until the control is released. The second text, with icon X,
// must not replace the first, or a repeated call could swap the buttons under a host that has
// already set them up.
TEST_F(ToolbarSettings, KeyIsParsedOncePerLife)
{
    ASSERT_TRUE(bar->SetToolbarInfoStringParameters(SearchDefinition, QStringLiteral("001")));
    EXPECT_FALSE(
        bar->SetToolbarInfoStringParameters(QStringLiteral("001EE®0100®®AXX"), QStringLiteral("001")));
    EXPECT_TRUE(bar->DisplayFace(QStringLiteral("0")));
    EXPECT_EQ(layout(), QStringLiteral("HI.........T"));

    // After a release the key can be given again.
    ASSERT_TRUE(bar->Unload_Q_Com());
    // Unload_Q_Com ends the life and Load_Q_Com starts a new one, in which key 001 counts as not
    // yet read.
    ASSERT_TRUE(bar->Load_Q_Com());
    EXPECT_TRUE(show(QStringLiteral("001EE®0100®®AXX")));
    EXPECT_EQ(layout(), QStringLiteral("X"));
}

// The first text has master E but offers only D and F; the second gives face 0 twice. Both return
// false and leave no faces, yet what was read before the failure stays: the info text after the
// first, and the master language E after the second, whose languages were in order.
TEST_F(ToolbarSettings, BrokenDefinitionGivesFalse)
{
    EXPECT_FALSE(
        bar->SetToolbarInfoStringParameters(QStringLiteral("001EDF®0100®®AHH"), QStringLiteral("001")));
    EXPECT_EQ(bar->Faces(), nullptr);
    EXPECT_EQ(bar->CurrentToolbarInfo(), QStringLiteral("EDF®0100®®AHH"));
    EXPECT_FALSE(bar->SetToolbarInfoStringParameters(QStringLiteral("002EE®0100®®AHH®0100®®AII"),
                                                     QStringLiteral("002")));
    EXPECT_EQ(bar->Faces(), nullptr);
    EXPECT_EQ(bar->MasterLanguage(), QStringLiteral("E"));
}

// In 001FDF the master is F and the offered languages are D and F. With no language set the
// control takes over F; a language the host chose, here D, is left alone. The second text needs a
// key of its own, since 001 has been read by then.
TEST_F(ToolbarSettings, MasterLanguageBecomesTheLanguageOnlyWhenNoneIsSet)
{
    bar->setLanguage(QString());
    ASSERT_TRUE(
        bar->SetToolbarInfoStringParameters(QStringLiteral("001FDF®0100®®AHH"), QStringLiteral("001")));
    EXPECT_EQ(bar->Language(), QStringLiteral("F"));

    bar->setLanguage(QStringLiteral("D"));
    ASSERT_TRUE(
        bar->SetToolbarInfoStringParameters(QStringLiteral("002FDF®0100®®AHH"), QStringLiteral("002")));
    EXPECT_EQ(bar->Language(), QStringLiteral("D"));
}

// One definition with the face asked for and the result expected. The texts go through fromUtf8
// because the ® separators are not ASCII.
struct FaceCase
{
    const char* label;
    const char* definition;
    const char* face;
    bool shown;
};

class DisplayFaceCases : public ToolbarFixture, public ::testing::WithParamInterface<FaceCase>
{
};

// The parse has to succeed in each case, also where size, rule or buttons are unusable: those are
// judged only when the face is built, so the refusal must come from DisplayFace.
TEST_P(DisplayFaceCases, ShowsAFaceOnlyWhenItCanBeBuilt)
{
    ASSERT_TRUE(
        bar->SetToolbarInfoStringParameters(QString::fromUtf8(GetParam().definition), QStringLiteral("001")));
    EXPECT_EQ(bar->DisplayFace(QString::fromUtf8(GetParam().face)), GetParam().shown);
}

// The face character is found in either case, so A finds a100. The size is what follows that
// character: 0100 gives 100, while a missing size, 40000 and text are refused. A rule may be
// empty, but a slash needs something on both sides. A face without buttons is valid, whereas an
// unknown icon Z or the icon H given twice stops the build.
INSTANTIATE_TEST_SUITE_P(Cases, DisplayFaceCases,
                         ::testing::Values(FaceCase{"face_found", "001EE®0100®®AHH", "0", true},
                                           FaceCase{"face_in_other_case", "001EE®a100®®AHH", "A", true},
                                           FaceCase{"face_missing", "001EE®0100®®AHH", "1", false},
                                           FaceCase{"no_size", "001EE®0®®AHH", "0", false},
                                           FaceCase{"size_out_of_range", "001EE®040000®®AHH", "0", false},
                                           FaceCase{"size_not_a_number", "001EE®0wide®®AHH", "0", false},
                                           FaceCase{"slash_first_in_rule", "001EE®0100®/QA®AHH", "0", false},
                                           FaceCase{"slash_last_in_rule", "001EE®0100®QE/®AHH", "0", false},
                                           FaceCase{"empty_face", "001EE®0100®®", "0", true},
                                           FaceCase{"icon_not_in_library", "001EE®0100®®AHHBZZ", "0", false},
                                           FaceCase{"icon_twice", "001EE®0100®®AHHBHI", "0", false}),
                         CaseLabel());

// The language button shows the current language, so the build fails at slot B when no picture
// exists for it. R is the master and an offered language here, which shows that being offered is
// not enough. H was added before the failure and stays; after the switch to E the same face builds
// in full.
TEST_F(ToolbarSettings, LanguageSelectorNeedsAPictureOfTheLanguage)
{
    bar->setLanguage(QStringLiteral("R"));
    ASSERT_TRUE(
        bar->SetToolbarInfoStringParameters(QStringLiteral("001RER®0100®Q®AHHBQL"), QStringLiteral("001")));
    EXPECT_FALSE(bar->DisplayFace(QStringLiteral("0")));
    EXPECT_EQ(layout(), QStringLiteral("H"));
    bar->setLanguage(QStringLiteral("E"));
    EXPECT_TRUE(bar->DisplayFace(QStringLiteral("0")));
    EXPECT_EQ(layout(), QStringLiteral("HQ"));
}

TEST_F(ToolbarSettings, FailedBuildKeepsWhatWasBuiltAndReleasesPainting)
{
    ASSERT_TRUE(
        bar->SetToolbarInfoStringParameters(QStringLiteral("001EE®0100®®AHHCZZDII"), QStringLiteral("001")));
    EXPECT_FALSE(bar->DisplayFace(QStringLiteral("0")));
    EXPECT_EQ(layout(), QStringLiteral("H."));
    EXPECT_EQ(bar->RedrawCounter(), 0);
    EXPECT_TRUE(bar->toolbar->updatesEnabled());
}

// Face 0 has the full rule QD/BAC, face 1 an empty one and face 2 only R. Face 1 therefore keeps
// the parts of face 0, and face 2 replaces the language icon but keeps the restricted language D
// and icon B. The values seen thus depend on the order in which faces were shown.
TEST_F(ToolbarSettings, RulePartsAFaceDoesNotGiveKeepThoseOfTheFaceBefore)
{
    ASSERT_TRUE(bar->SetToolbarInfoStringParameters(
        QStringLiteral("001EEDF®0100®QD/BAC®AHH®1100®®AII®2100®R®ATT"), QStringLiteral("001")));
    ASSERT_TRUE(bar->DisplayFace(QStringLiteral("0")));
    ASSERT_TRUE(bar->DisplayFace(QStringLiteral("1")));
    EXPECT_EQ(bar->LanguageIconKey(), QStringLiteral("_Q"));
    EXPECT_EQ(bar->MasterOnlyIcons(), QStringLiteral("AC"));
    ASSERT_TRUE(bar->DisplayFace(QStringLiteral("2")));
    EXPECT_EQ(bar->LanguageIconKey(), QStringLiteral("_R"));
    EXPECT_EQ(bar->RestrictedIconLanguages(), QStringLiteral("D"));
    EXPECT_EQ(bar->RestrictedIcon(), QStringLiteral("B"));
}

// Buttons are read in groups of three characters. AHHBIIC gives AHH and BII; the lone C is dropped
// without an error and takes no slot.
TEST_F(ToolbarSettings, LastShortGroupOfTheButtonsStringIsIgnored)
{
    ASSERT_TRUE(show(QStringLiteral("001EE®0100®®AHHBIIC")));
    EXPECT_EQ(bar->mo_Buttons()->Items().size(), 2u);
    EXPECT_EQ(layout(), QStringLiteral("HI"));
}

// ---- Roles and rights ---------------------------------------------------------------------------

TEST_F(ToolbarSettings, HiddenButtonLeavesItsSlotAndTheButtonsString)
{
    ASSERT_TRUE(show(SearchDefinition));
    bar->setButtonVisible(QStringLiteral("H"), false);
    EXPECT_FALSE(bar->ButtonVisible(QStringLiteral("H")));
    EXPECT_EQ(layout(), QStringLiteral(".I.........T"));
    EXPECT_EQ(bar->ButtonsString(), QStringLiteral("BIILTT"));

    bar->setButtonVisible(QStringLiteral("T"), false);
    // This holds for the last slot too: the bar keeps its twelve slots and does not shrink.
    EXPECT_EQ(layout(), QStringLiteral(".I.........."));
}

// Settings for a role without a button are accepted without an error, and reading them back gives
// false or an empty text, not the value just set.
TEST_F(ToolbarSettings, RoleWithoutButtonChangesNothing)
{
    ASSERT_TRUE(show(SearchDefinition));
    bar->setButtonVisible(QStringLiteral("Z"), true);
    bar->setButtonEnabled(QStringLiteral("Z"), true);
    bar->setButtonTooltip(QStringLiteral("Z"), QStringLiteral("none"));
    EXPECT_FALSE(bar->ButtonVisible(QStringLiteral("Z")));
    EXPECT_FALSE(bar->ButtonEnabled(QStringLiteral("Z")));
    EXPECT_EQ(bar->ButtonTooltip(QStringLiteral("Z")), QString());
    EXPECT_EQ(layout(), QStringLiteral("HI.........T"));
}

// A role setting reaches every button of the role, not only the first.
TEST_F(ToolbarSettings, RoleSettingsApplyToEveryButtonOfTheRole)
{
    // Icons A and D both report role D here, so a setting for the role has to reach two buttons.
    // The button keys come from the icon name, hence _A and _D.
    ASSERT_TRUE(show(QStringLiteral("001EE®0100®®AADBDDCTT")));
    bar->setButtonEnabled(QStringLiteral("D"), false);
    EXPECT_FALSE(button(QStringLiteral("_A"))->isEnabled());
    EXPECT_FALSE(button(QStringLiteral("_D"))->isEnabled());
    EXPECT_FALSE(bar->ButtonEnabled(QStringLiteral("D")));

    bar->setButtonTooltip(QStringLiteral("D"), QStringLiteral("No right"));
    EXPECT_EQ(button(QStringLiteral("_A"))->toolTip(), QStringLiteral("No right"));
    EXPECT_EQ(button(QStringLiteral("_D"))->toolTip(), QStringLiteral("No right"));

    bar->setButtonVisible(QStringLiteral("D"), false);
    EXPECT_EQ(layout(), QStringLiteral("..T"));
    bar->setButtonVisible(QStringLiteral("D"), true);
    EXPECT_EQ(layout(), QStringLiteral("ADT"));
}

// Rights the host applied hold across a face switch, also on a face that shows the role anew.
TEST_F(ToolbarSettings, RoleSettingsSurviveDisplayFace)
{
    ASSERT_TRUE(bar->SetToolbarInfoStringParameters(QStringLiteral("001EE®0100®®AAABDDCTT®1100®®AAABTT"),
                                                    QStringLiteral("001")));
    ASSERT_TRUE(bar->DisplayFace(QStringLiteral("0")));
    bar->setButtonVisible(QStringLiteral("A"), false);
    bar->setButtonEnabled(QStringLiteral("D"), false);
    bar->setButtonTooltip(QStringLiteral("T"), QStringLiteral("Leave"));

    // Showing the same face again is a full rebuild as well, and A must stay hidden through it.
    ASSERT_TRUE(bar->DisplayFace(QStringLiteral("0")));
    EXPECT_EQ(layout(), QStringLiteral(".DT"));
    EXPECT_FALSE(bar->ButtonEnabled(QStringLiteral("D")));
    EXPECT_EQ(bar->ButtonTooltip(QStringLiteral("T")), QStringLiteral("Leave"));

    ASSERT_TRUE(bar->DisplayFace(QStringLiteral("1")));
    EXPECT_EQ(layout(), QStringLiteral(".T"));
    EXPECT_FALSE(bar->ButtonVisible(QStringLiteral("A")));

    // Role A is made visible while face 1 is on display, and face 0 follows when it is shown next.
    bar->setButtonVisible(QStringLiteral("A"), true);
    ASSERT_TRUE(bar->DisplayFace(QStringLiteral("0")));
    EXPECT_EQ(layout(), QStringLiteral("ADT"));
}

// A hidden role has no button to carry the state, so it is held in the record, which stays in the
// list while hidden. The button made later takes its state from there.
TEST_F(ToolbarSettings, EnabledSetWhileTheButtonIsHiddenShowsWithIt)
{
    ASSERT_TRUE(show(SearchDefinition));
    bar->setButtonVisible(QStringLiteral("I"), false);
    bar->setButtonEnabled(QStringLiteral("I"), false);
    EXPECT_FALSE(bar->ButtonEnabled(QStringLiteral("I")));
    EXPECT_FALSE(bar->mo_Buttons()->ItemByRole(QStringLiteral("I"))->Enabled());
    bar->setButtonVisible(QStringLiteral("I"), true);
    EXPECT_FALSE(button(QStringLiteral("_I"))->isEnabled());
}

TEST_F(ToolbarSettings, TooltipTextBecomesTheButtonsDescription)
{
    ASSERT_TRUE(show(SearchDefinition));
    EXPECT_EQ(bar->ButtonTooltip(QStringLiteral("H")), QStringLiteral("OK"));
    bar->setButtonTooltip(QStringLiteral("H"), QStringLiteral("Take the line"));
    EXPECT_EQ(bar->ButtonTooltip(QStringLiteral("H")), QStringLiteral("Take the line"));
    EXPECT_EQ(button(QStringLiteral("_H"))->Description(), QStringLiteral("Take the line"));
    bar->setLanguage(QStringLiteral("D"));
    bar->setButtonVisible(QStringLiteral("I"), true);
    EXPECT_EQ(bar->ButtonTooltip(QStringLiteral("H")), QStringLiteral("Take the line"));
    EXPECT_EQ(bar->ButtonTooltip(QStringLiteral("I")), QStringLiteral("Annuleren"));
}

// Switching the bar off disables the inner toolbar only. isEnabledTo looks at the widgets below
// the given ancestor, so it shows that the language list was not disabled itself.
TEST_F(ToolbarSettings, EnabledPropertyIsTheBarsOwn)
{
    ASSERT_TRUE(show(SearchDefinition));
    bar->setToolbarEnabled(false);
    EXPECT_FALSE(bar->Enabled());
    EXPECT_FALSE(bar->toolbar->isEnabled());
    EXPECT_TRUE(bar->mo_imgcboLanguage->isEnabledTo(bar.get()));
    // The buttons keep their own state.
    EXPECT_TRUE(bar->ButtonEnabled(QStringLiteral("H")));
    bar->setToolbarEnabled(true);
    EXPECT_TRUE(bar->Enabled());
}

// ---- Language rules -----------------------------------------------------------------------------

// Face with the language button Q, B restricted to D, A and D offered only in the master language.
const QString RuledDefinition = QStringLiteral("001EEDFG®0100®QD/BAD®AQLBBBCAADDDEHH");

// One language and mode with the enabled state expected of the restricted icon and of the
// master-only icons.
struct RuleCase
{
    const char* label;
    const char* language;
    bool maintenance;
    bool restricted;
    bool masterOnly;
};

class LanguageRules : public ToolbarFixture, public ::testing::WithParamInterface<RuleCase>
{
};

// In the master language E nothing is disabled. In D only the restricted icon B stays on, in F
// neither B nor the master-only icons A and D do, and maintenance mode lifts both rules. H is
// named in no rule and Q is the language button, so both stay enabled throughout. Language and
// mode are set before show(), so that the build sees them.
TEST_P(LanguageRules, DisableOnlyOutsideTheMasterLanguage)
{
    bar->setLanguage(QString::fromUtf8(GetParam().language));
    bar->setMaintenanceMode(GetParam().maintenance);
    ASSERT_TRUE(show(RuledDefinition));
    EXPECT_EQ(button(QStringLiteral("_B"))->isEnabled(), GetParam().restricted);
    EXPECT_EQ(button(QStringLiteral("_A"))->isEnabled(), GetParam().masterOnly);
    EXPECT_EQ(button(QStringLiteral("_D"))->isEnabled(), GetParam().masterOnly);
    EXPECT_TRUE(button(QStringLiteral("_H"))->isEnabled());
    EXPECT_TRUE(button(QStringLiteral("_Q"))->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Cases, LanguageRules,
                         ::testing::Values(RuleCase{"master", "E", false, true, true},
                                           RuleCase{"restricted_language", "D", false, true, false},
                                           RuleCase{"other_language", "F", false, false, false},
                                           RuleCase{"maintenance_mode", "F", true, true, true}),
                         CaseLabel());

// The rules decide what a language shows; the host's setting stays the host's: a master-only
// icon the host disabled stays disabled in the master language, and the restricted icon comes
// back with the master language.
TEST_F(ToolbarSettings, LanguageRulesNeverOverwriteTheHostsSetting)
{
    ASSERT_TRUE(show(RuledDefinition));
    bar->setButtonEnabled(QStringLiteral("A"), false);
    bar->setLanguage(QStringLiteral("F"));
    // Showing the face again applies the rules for F to the buttons.
    ASSERT_TRUE(bar->DisplayFace(QStringLiteral("0")));
    EXPECT_FALSE(button(QStringLiteral("_B"))->isEnabled());
    EXPECT_FALSE(bar->ButtonEnabled(QStringLiteral("D")));
    // Enabling a master-only icon in another language does not lift the rule.
    bar->setButtonEnabled(QStringLiteral("D"), true);
    EXPECT_FALSE(bar->ButtonEnabled(QStringLiteral("D")));

    bar->setLanguage(QStringLiteral("E"));
    bar->setButtonVisible(QStringLiteral("H"), true); // rebuilds the bar
    EXPECT_FALSE(bar->ButtonEnabled(QStringLiteral("A")));
    EXPECT_TRUE(bar->ButtonEnabled(QStringLiteral("B")));
    EXPECT_TRUE(bar->ButtonEnabled(QStringLiteral("D")));
    EXPECT_TRUE(bar->mo_Buttons()->ItemByRole(QStringLiteral("B"))->Enabled());
}

// ---- Own connection -----------------------------------------------------------------------------

struct ConnectCase
{
    const char* label;
    const char* text;
    const char* parts; // server|database|user|password|application after the text
};

class ConnectStringCases : public ToolbarFixture, public ::testing::WithParamInterface<ConnectCase>
{
};

// The first connect string fills all five parts, so that the second shows which of them it
// replaces and which it leaves.
TEST_P(ConnectStringCases, StoresThePartsGiven)
{
    const QString separator = QStringLiteral("®©");
    bar->setConnectString(QStringList({"srv", "db", "usr", "pwd", "app"}).join(separator));
    bar->setConnectString(QString::fromUtf8(GetParam().text).replace(QLatin1Char('|'), separator));
    EXPECT_EQ(bar->ConnectionParts().join(QLatin1Char('|')), QString::fromUtf8(GetParam().parts));
}

// Four parts set the application name to KelToolbar, and a fifth part replaces that default. Text
// beyond the fifth stays in the application name with its separator, so a and b become one part.
// Two parts leave user, password and application as they were. An empty text clears the first four
// and keeps only the application.
INSTANTIATE_TEST_SUITE_P(Cases, ConnectStringCases,
                         ::testing::Values(ConnectCase{"four_parts", "s|d|u|p", "s|d|u|p|KelToolbar"},
                                           ConnectCase{"five_parts", "s|d|u|p|Mine", "s|d|u|p|Mine"},
                                           ConnectCase{"more_parts", "s|d|u|p|a|b", "s|d|u|p|a®©b"},
                                           ConnectCase{"two_parts", "s|d", "s|d|usr|pwd|app"},
                                           ConnectCase{"empty", "", "||||app"}),
                         CaseLabel());

} // namespace
