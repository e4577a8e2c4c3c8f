#pragma once

#include "TestDatabase.h"
#include "controls/checkview/KelCheckList.h"
#include "controls/checkview/KelCheckView.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <memory>

// A packed list from its parts.
inline QString packed(std::initializer_list<const char*> parts)
{
    QStringList list;
    for (const char* p : parts)
        list << QString::fromUtf8(p);
    return list.join(KelCheckList::Separator);
}

inline Value array(std::initializer_list<Value> values)
{
    return Value(ValueList(values));
}

// One role array as a host writes it; the fields in role order.
struct Role
{
    QString name;
    QString type = QStringLiteral("EDIT");
    QString commonFields;
    QString commonValues;
    QString caption;
    QString dataFields;
    QString visibleFields;
    QString widths;
    QString keyFields;
    QString load;
    QString check;
    QString uncheck;
    Value readOnly = false;
    Value oneOrMany = 2;
    Value radio = false;
    Value inCombo = true;
    Value priority = 0;
    Value displayOrder = 0;
    // The last field may be left out.
    bool withDisplayOrder = true;

    Value toValue() const
    {
        ValueList fields{name,          type,      commonFields, commonValues, caption, dataFields,
                         visibleFields, widths,    keyFields,    load,         check,   uncheck,
                         readOnly,      oneOrMany, radio,        inCombo,      priority};
        if (withDisplayOrder)
            fields.push_back(displayOrder);
        return Value(std::move(fields));
    }
};

inline Value roles(std::initializer_list<Role> list)
{
    ValueList values;
    for (const Role& r : list)
        values.push_back(r.toValue());
    return Value(std::move(values));
}

// The markets of a sample document as the catalogue sets them up: the view list "Main" of the
// document's markets and the edit list "Edit" of every market it may have.
namespace Markets {
inline const QString Fields = packed({"LMK_code", "LMK_desc", "Used"});
inline const QString Check =
    QStringLiteral("exec Vob_SampleDoc_Logistic_Markets_ins $SD_code$,'$LMK_Code$', $U_Code$");
inline const QString UnCheck =
    QStringLiteral("exec Vob_SampleDoc_Logistic_Markets_del $SD_code$,'$LMK_Code$'");

inline Role main()
{
    Role r;
    r.name = QStringLiteral("Main");
    r.type = QStringLiteral("VIEW");
    r.caption = QStringLiteral("View");
    r.dataFields = Fields;
    r.visibleFields = packed({"LMK_desc", "Used"});
    r.widths = packed({"2540", "800"});
    r.keyFields = QStringLiteral("LMK_Code");
    r.load = QStringLiteral("exec Vob_SampleDoc_Logistic_Markets_lst $SD_code$,'$LANG_CODE$'");
    r.check = Check;
    r.uncheck = UnCheck;
    r.readOnly = true;
    r.priority = 0;
    r.displayOrder = 1;
    return r;
}

inline Role edit()
{
    Role r = main();
    r.name = QStringLiteral("Edit");
    r.type = QStringLiteral("EDIT");
    r.caption = QStringLiteral("Edit");
    r.load = QStringLiteral("exec Vob_SampleDoc_Logistic_Markets_lst2 $SD_code$, '$LANG_CODE$'");
    r.readOnly = false;
    r.priority = 1;
    r.displayOrder = 0;
    return r;
}
} // namespace Markets

// A check view on a fresh database, set up as a screen does: database object, Load_Q_Com, shown.
// Message boxes are answered by a script.
class CheckViewTest : public ::testing::Test
{
protected:
    virtual TestDatabase::Options databaseOptions() const { return {}; }

    void SetUp() override
    {
        database = std::make_unique<TestDatabase>(databaseOptions());
        ASSERT_TRUE(database->isReady());
        view = std::make_unique<KelCheckView>();
        view->setKelDb(&db());
        view->Load_Q_Com();
        view->resize(320, 300);
        view->show();
        QApplication::processEvents();
    }

    void TearDown() override
    {
        if (view)
            view->Unload_Q_Com();
        view.reset();
    }

    KelDb& db() { return database->db(); }

    // The catalogue's two market lists for a document, in a language, for a user; loaded.
    bool setUpMarkets(int document, const char* language = "E", int user = 1)
    {
        view->setRoleCount(2);
        view->setCalling_Key_Fields(packed({"SD_code", "LANG_CODE", "U_Code"}));
        view->setCalling_Key_Values(
            QStringList{QString::number(document), QString::fromUtf8(language), QString::number(user)}.join(
                KelCheckList::Separator));
        view->setLink_Key_Fields(QStringLiteral("LMK_code"));
        view->setSynchronize_View(true);
        return view->SetRoleList(roles({Markets::main(), Markets::edit()})) && view->LoadList();
    }

    KelCheckList* list(const char* name) const { return view->RoleList(Value(name)); }
    KelItemInfo* item(const char* listName, const char* key) const
    {
        KelCheckList* l = list(listName);
        return l ? l->GetItem(array({key})) : nullptr;
    }

    // The first column of a query, as text, in order.
    QStringList column(const QString& query)
    {
        QStringList values;
        const int cursor = db().OpenSQL(query);
        EXPECT_NE(cursor, 0) << query.toStdString();
        for (db().First(cursor); !db().Eof(cursor); db().Next(cursor))
            values << db().GetFields(cursor, Value(0)).toString();
        db().Close(cursor);
        return values;
    }

    QStringList marketsOf(int document)
    {
        return column(QStringLiteral("SELECT LMK_code FROM Vob_SampleDoc_Logistic_Markets WHERE SD_code = %1 "
                                     "ORDER BY LMK_code")
                          .arg(document));
    }

    // Keys of the checked items of a list, sorted.
    QStringList checked(const char* listName) const
    {
        QStringList keys;
        for (const auto& i : list(listName)->Items()) {
            if (i->CurrentChecked)
                keys << list(listName)->GetItemKey(i.get()).at(0).toString();
        }
        keys.sort();
        return keys;
    }

    std::unique_ptr<TestDatabase> database;
    MessageBox::Script boxes;
    std::unique_ptr<KelCheckView> view;
};
