#pragma once
// The one list of record kinds. The kind enumeration, the registry's dictionaries, the
// records' Read and Regist, the table file names and the dump tool all follow from it, so a
// new kind is one line here (and its record class).
//
// X(Record, Stem, Files): the record class; the name its table files start with; and which
// table files hold its records:
//   Catalogue              one file, Stem.bytes (Achievement.bytes)
//   PerLanguage            one per language with tables, Stem<code>.bytes (LanguageKOR.bytes)
//   PerChapter             one per chapter, Stem<n>.bytes (ChatData3.bytes)
//   PerChapterAndLanguage  one per chapter and language, Stem<n><code>.bytes (Chat3FRE.bytes)
//
// The registry holds one dictionary per kind of this list, in this order (the order of the
// start-up load too).
#define LF_TABLE_RECORDS(X)                        \
    X(Achievement, "Achievement", Catalogue)       \
    X(Character, "Character", Catalogue)           \
    X(CharacterList, "CharacterList", Catalogue)   \
    X(ChatData, "ChatData", PerChapter)            \
    X(ChatLanguage, "Chat", PerChapterAndLanguage) \
    X(Credit, "Credit", Catalogue)                 \
    X(End, "End", Catalogue)                       \
    X(History, "History", Catalogue)               \
    X(Language, "Language", PerLanguage)           \
    X(PR, "PR", Catalogue)                         \
    X(Prologue, "Prologue", Catalogue)             \
    X(Route, "Route", Catalogue)                   \
    X(SourceList, "SourceList", Catalogue)         \
    X(Timeline, "Timeline", Catalogue)

// Every record kind: the kinds above, then Tag, the table form of the script vocabulary,
// which has a layout but no table file and no dictionary (the vocabulary is fixed in the
// program).
#define LF_RECORD_KINDS(X) \
    LF_TABLE_RECORDS(X)    \
    X(Tag, "Tag", None)
