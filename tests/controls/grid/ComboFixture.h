#pragma once

#include "TestDatabase.h"
#include "controls/grid/KelComboItem.h"
#include "controls/grid/KelCombobox.h"
#include "controls/grid/KelComboboxList.h"
#include "platform/ui/Twips.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

// A small look-up table: three countries, each with a zone.
inline TestDatabase::Options countryTable(QStringList more = {})
{
    TestDatabase::Options options;
    options.extraSql =
        QStringList{QStringLiteral("CREATE TABLE Country (Cty_Code TEXT NOT NULL PRIMARY KEY COLLATE NOCASE, "
                                   "Cty_Name TEXT NOT NULL COLLATE NOCASE, Cty_Zone INTEGER)"),
                    QStringLiteral("INSERT INTO Country (Cty_Code, Cty_Name, Cty_Zone) VALUES "
                                   "('BE', 'Belgium', 1), ('BG', 'Bulgaria', 2), ('FR', 'France', 1)")};
    options.extraSql << more;
    return options;
}

inline const QString CountryRequest =
    QStringLiteral("SELECT Cty_Code, Cty_Name, Cty_Zone FROM Country ORDER BY Cty_Name");

inline Value entry(std::initializer_list<Value> values)
{
    return Value(ValueList(values));
}

// A combo box set up as a screen sets it up (KelDb, Load_Q_Com, the country request), on a shown
// and active host window beside a text box that can take the focus. The events the host received
// are kept in order.
class ComboFixture : public ::testing::Test
{
protected:
    explicit ComboFixture(TestDatabase::Options options = countryTable()) : database(options) {}

    void SetUp() override
    {
        ASSERT_TRUE(database.isReady());
        Twips::setDpiOverride(96);
        host = std::make_unique<QWidget>();
        host->resize(500, 300);
        combo = new KelCombobox(host.get());
        Twips::place(combo, 300, 300, 3000, 345);
        other = new QLineEdit(host.get());
        Twips::place(other, 300, 1500, 1500, 315);
        QObject::connect(combo, &KelCombobox::ComboItemSelected, host.get(),
                         [this] { events << QStringLiteral("ItemSelected"); });
        QObject::connect(combo, &KelCombobox::ComboBeforeDropDown, host.get(),
                         [this] { events << QStringLiteral("BeforeDropDown"); });
        QObject::connect(combo, &KelCombobox::ComboDropDown, host.get(),
                         [this] { events << QStringLiteral("DropDown"); });
        combo->setKelDb(&database.db());
        combo->Load_Q_Com();
        combo->setRequest(CountryRequest);
        host->show();
        host->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    }

    void TearDown() override
    {
        if (combo)
            combo->Combo->hidePopup();
        host.reset();
        Twips::setDpiOverride(0);
    }

    QString selectedKey() const
    {
        const KelComboItem* item = combo->SelectedItem();
        return item ? item->Key().toString() : QStringLiteral("(none)");
    }

    // The entries as the inner list shows them.
    QStringList shownTexts() const
    {
        QStringList texts;
        for (int i = 0; i < combo->Combo->count(); ++i)
            texts << combo->Combo->itemText(i);
        return texts;
    }

    // The items' own texts, which must match the shown entries one for one.
    QStringList itemTexts() const
    {
        QStringList texts;
        for (int i = 1; i <= combo->Count(); ++i)
            texts << (combo->ComboItems(i) ? combo->ComboItems(i)->DisplayText()
                                           : QStringLiteral("(missing)"));
        return texts;
    }

    // Empties the table behind the request, so that a later query would show in the list.
    void emptyTable() { ASSERT_TRUE(database.db().ExecuteSQL(QStringLiteral("DELETE FROM Country"))); }

    TestDatabase database;
    std::unique_ptr<QWidget> host;
    KelCombobox* combo = nullptr;
    QLineEdit* other = nullptr;
    QStringList events;
};
