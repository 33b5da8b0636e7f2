/*
 * Checks InputState, which counts presses until read, queues typed character codes and tracks the
 * pointer and a close request. Every Take call returns what has piled up and clears it.
 */
#include <gtest/gtest.h>

#include "platform/input_state.h"

TEST(InputState, PressesCountUntilReadAndReadingClears) {
  InputState input;
  input.LeftPressed();
  input.LeftPressed();
  EXPECT_EQ(input.TakeMouseHits(), 2);
  EXPECT_EQ(input.TakeMouseHits(), 0);
}

TEST(InputState, KeyRepeatsQueueNothingAsHits) {
  InputState input;
  input.KeyPressed(KEY_ESCAPE, false);
  input.KeyPressed(KEY_ESCAPE, true);
  input.KeyPressed(KEY_ESCAPE, true);
  EXPECT_EQ(input.TakeKeyHits(KEY_ESCAPE), 1) << "auto-repeat must not count as a hit";
  EXPECT_EQ(input.TakeKeyHits(KEY_ESCAPE), 0);
  // Key codes outside the tracked range give 0 rather than failing.
  EXPECT_EQ(input.TakeKeyHits(-1), 0);
  EXPECT_EQ(input.TakeKeyHits(100000), 0);
}

TEST(InputState, CharacterQueueHolds256InOrderAndDropsTheRest) {
  InputState input;
  // Of 300 codes the queue keeps the first 256 and drops the last 44 instead of overwriting the
  // oldest.
  for (int i = 0; i < 300; ++i) input.QueueChar(static_cast<uint16_t>(1000 + i));
  EXPECT_EQ(input.PendingChars(), CHAR_QUEUE_SIZE);
  for (int i = 0; i < CHAR_QUEUE_SIZE; ++i) ASSERT_EQ(input.TakeChar(), 1000 + i) << "at position " << i;
  EXPECT_EQ(input.TakeChar(), 0) << "an empty queue gives 0";
  // Wraps around its ring after being drained.
  input.QueueChar(65535);
  EXPECT_EQ(input.TakeChar(), 65535);
}

TEST(InputState, TypedTextQueuesCodesAndNoCharacterBeyond16BitsPassesForAnother) {
  InputState input;
  // U+1000D and U+10041 would read as Enter and "A" by their low 16 bits.
  input.QueueText("a\u00E9\u20AC\U0001000D\U00010041\U0001F600");
  // Each of the three characters above U+FFFF becomes one 0xFFFD, not one per UTF-8 byte.
  const int expected[] = {'a', 0xE9, 0x20AC, 0xFFFD, 0xFFFD, 0xFFFD};
  for (int code : expected) EXPECT_EQ(input.TakeChar(), code);
  EXPECT_EQ(input.TakeChar(), 0);
}

TEST(InputState, FocusChangeForgetsHitsAndCharactersButNotThePointer) {
  InputState input;
  input.MouseMoved(300, 200);
  input.LeftPressed();
  input.KeyPressed(KEY_ESCAPE, false);
  input.QueueChar('a');
  input.FocusChanged();
  EXPECT_EQ(input.TakeMouseHits(), 0);
  EXPECT_EQ(input.TakeKeyHits(KEY_ESCAPE), 0);
  EXPECT_EQ(input.TakeChar(), 0);
  EXPECT_EQ(input.MouseX(), 300);
  EXPECT_EQ(input.MouseY(), 200);
}

TEST(InputState, CloseRequestIsReadAndCleared) {
  InputState input;
  EXPECT_FALSE(input.TakeCloseRequest());
  input.RequestClose();
  EXPECT_TRUE(input.TakeCloseRequest());
  EXPECT_FALSE(input.TakeCloseRequest());
}
