#include "base/messages.h"

#include <gtest/gtest.h>

#include "base/errors.h"

TEST(Messages, PathAndCodeAreFilledIn) {
  EXPECT_EQ(messages::Format(messages::kCannotCreateFile, "C:\\shots\\Screen000.jpg"),
            "ファイル C:\\shots\\Screen000.jpg を作成できません");
  EXPECT_EQ(messages::Format(messages::kJpegError, "42"), "JPEG エラー #42");
  EXPECT_EQ(messages::Format(messages::kCannotWrite, "C:\\Tools\\qv.ini"),
            "C:\\Tools\\qv.ini に書き込めません");
}

TEST(Messages, EveryErrorIsAnExceptionWithItsText) {
  try {
    throw EJPEG("JPEG エラー #42", 42);
  } catch (const Exception& error) {
    EXPECT_EQ(error.Message(), "JPEG エラー #42");
    EXPECT_EQ(dynamic_cast<const EJPEG&>(error).Code(), 42);
  }
}
