// Where the content outside the task table names tasks by id: the talk cinemas of both languages (the
// tasks a cinema or a one-line message completes or hands out) and the task fields of the templates below
// Prefabs/ (task givers and checks, recruiting places, map exits bound to a task, teammates' talks). The
// task editor tells its author, when a task is deleted, which of these still name it. Read once from a
// content folder; the editor never writes them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

class TaskReferences {
public:
    // Reads the content folder's cinema files and templates; a file that cannot be read is logged and
    // skipped.
    static TaskReferences scan(const std::filesystem::path& content);

    // The places that name the task ("Prefabs/map/CaveOut: Hank TaskTrigger.m_taskId"), in file order;
    // each place once.
    const std::vector<std::string>& of(int32_t task) const;

    void add(int32_t task, std::string place);

private:
    std::map<int32_t, std::vector<std::string>> places_;
};
