#pragma once
// A record form for the tests of the data-aware controls: a memory dataset of one record
// (an integer, a text, a float, a flag and a date-time field), its data source, and a
// form with an edit before and after the control under test, so that focus moves and
// leaving the control can be seen.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <memory>

#include "components/data_source_logic.h"
#include "components/form_base.h"
#include "components/loading_state.h"
#include "database/mem_data_set.h"
#include "platform/date_time.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento::test {

class DBControlsTest : public testkit::QtAppTest {
 protected:
  void SetUp() override {
    rows = std::make_unique<TMemDataSet>();
    rows->AddField(QStringLiteral("NUM"), TFieldType::ftInteger);
    rows->AddField(QStringLiteral("NAME"), TFieldType::ftString, 30);
    rows->AddField(QStringLiteral("PRICE"), TFieldType::ftFloat);
    rows->AddField(QStringLiteral("FLAG"), TFieldType::ftBoolean);
    rows->AddField(QStringLiteral("WHEN"), TFieldType::ftDateTime);
    ASSERT_TRUE(rows->Open());
    ASSERT_TRUE(rows->AppendRecord({3, "no", 12.5, FbValue::boolean(false), FbValue::timestamp(Encode_Date_Time(2024, 3, 15, 14, 30, 0))}));
    rows->First();
    source = std::make_unique<TDataSource>();
    source->SetDataSet(rows.get());
    form = std::make_unique<TFormBase>();
    form->resize(400, 300);
    before = new QLineEdit(form.get());
    before->setObjectName(QStringLiteral("Before"));
    before->setGeometry(10, 10, 100, 21);
  }

  void TearDown() override {
    form.reset();
    source.reset();
    rows.reset();
  }

  // Adds the edit after the control under test, loads and shows the form.
  void Show_Form() {
    after = new QLineEdit(form.get());
    after->setObjectName(QStringLiteral("After"));
    after->setGeometry(10, 250, 100, 21);
    Run_Loaded_Steps(form.get());
    ASSERT_TRUE(testkit::Show_Active(form.get()));
  }

  void Focus(QWidget* w) {
    w->setFocus(Qt::OtherFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), w);
  }
  QString Focused() const {
    QWidget* w = QApplication::focusWidget();
    return w != nullptr ? w->objectName() : QStringLiteral("(none)");
  }
  TField* Field(const char* name) const { return rows->FieldByName(QString::fromLatin1(name)); }
  // Sets a field of the current record the way another control or the program would.
  void Set_Field(const char* name, const FbValue& value) {
    ASSERT_TRUE(rows->Edit());
    ASSERT_TRUE(Field(name)->SetValue(value)) << rows->Last_Error_Text().toStdString();
  }

  testkit::ScopedFakeDialogs dialogs;
  std::unique_ptr<TMemDataSet> rows;
  std::unique_ptr<TDataSource> source;
  std::unique_ptr<TFormBase> form;
  QLineEdit* before = nullptr;
  QLineEdit* after = nullptr;
};

}  // namespace zento::test
