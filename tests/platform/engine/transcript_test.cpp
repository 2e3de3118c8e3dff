/*
 * Checks that a transcript files notes under fixed kind names, joins a note's parts into one line,
 * and has two separate outlets: the entries it keeps and the listeners it calls. The second test
 * takes one Transcript from keeping, through silence, to listening without keeping.
 */
#include "platform/engine/Transcript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace krl {
namespace {

TEST(TranscriptTest, EveryKindIsWrittenUnderItsName) {
  struct Row {
    TranscriptKind kind;
    const char* name;
  } rows[] = {
      {TranscriptKind::Run, "run"},           {TranscriptKind::Stop, "stop"},
      {TranscriptKind::Input, "input"},       {TranscriptKind::Problem, "problem"},
      {TranscriptKind::Scene, "scene"},       {TranscriptKind::Clip, "clip"},
      {TranscriptKind::Text, "text"},         {TranscriptKind::Sound, "sound"},
      {TranscriptKind::Service, "service"},   {TranscriptKind::Save, "save"},
      {TranscriptKind::Log, "log"},           {TranscriptKind::Hit, "hit"},
      {TranscriptKind::Hold, "hold"},         {TranscriptKind::Reversal, "reversal"},
      {TranscriptKind::Slam, "slam"},         {TranscriptKind::Knockdown, "knockdown"},
      {TranscriptKind::Knockout, "knockout"},
  };
  // Ties the table to the enum's count, so a kind added to the count without a row here fails.
  EXPECT_EQ(std::size(rows), kTranscriptKindCount);
  for (const Row& r : rows) EXPECT_EQ(TranscriptKindName(r.kind), r.name);
}

TEST(TranscriptTest, PartsMakeOneLineAndNothingIsKeptWhenNobodyListens) {
  Transcript t;
  std::vector<std::string> heard;
  t.Note(TranscriptKind::Hit, "Buster ", std::string("Jab"), ' ', 3, " of ", -12L, " at ", 7ull);
  ASSERT_EQ(t.Entries().size(), 1u);
  EXPECT_EQ(t.Entries()[0].kind, "hit");
  EXPECT_EQ(t.Entries()[0].text, "Buster Jab 3 of -12 at 7");
  EXPECT_TRUE(t.Has("hit", "Jab 3"));
  // An empty kind does not filter: the hit entry is still counted by its text alone.
  EXPECT_EQ(t.Count("", "Buster"), 1);

  t.SetKeep(false);
  EXPECT_FALSE(t.Listening());
  // With nothing kept and no listener yet, this note is lost: the listener added next must not
  // receive it later.
  t.Note(TranscriptKind::Log, "unheard");
  EXPECT_EQ(t.Entries().size(), 1u);
  t.AddListener(
      [&](const TranscriptEntry& e) { heard.push_back(std::string(e.kind) + ": " + e.text); });
  EXPECT_TRUE(t.Listening());
  t.Note(TranscriptKind::Scene, "loaded ", std::string_view("StartUp"));
  EXPECT_EQ(heard, std::vector<std::string>{"scene: loaded StartUp"});
  EXPECT_EQ(t.Entries().size(), 1u);  // heard, not kept
}

}  // namespace
}  // namespace krl
