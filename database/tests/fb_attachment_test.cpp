#include "database/fb/fb_attachment.h"
#include "database/fb/fb_statement.h"
#include "database/fb/fb_transaction.h"
#include "testkit/temp_database.h"

#include <gtest/gtest.h>

using namespace zento;

TEST(FbAttachment, CreatesAndAttachesEmbedded) {
  testkit::TempDatabase db;
  QString why;
  ASSERT_TRUE(db.create(&why)) << why.toStdString();
  FbAttachment attachment;
  ASSERT_TRUE(attachment.attach(db.params())) << attachment.lastError().message().toStdString();
  EXPECT_TRUE(attachment.isEmbedded());
}
