/* A qemu-user plugin: counts the instructions that the program's first thread
 * runs while collection is on, for instruction counts on ARM where valgrind
 * does not run. Collection starts off and each valgrind client request
 * of the program toggles it, as CALLGRIND_TOGGLE_COLLECT does under callgrind:
 * a request ends in "orr r10, r10, r10" (arm64: x10), which compilers never
 * emit otherwise.
 * Debian ships no qemu-plugin.h, so the few functions used are declared here
 * as qemu 7.2 defines them (plugin interface version 1). */
#include <inttypes.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

typedef uint64_t qemu_plugin_id_t;
typedef struct qemu_info_t qemu_info_t;
struct qemu_plugin_tb;
struct qemu_plugin_insn;
enum qemu_plugin_cb_flags { QEMU_PLUGIN_CB_NO_REGS };
typedef void (*qemu_plugin_vcpu_udata_cb_t)(unsigned int vcpu_index, void *userdata);
typedef void (*qemu_plugin_udata_cb_t)(qemu_plugin_id_t id, void *userdata);
typedef void (*qemu_plugin_vcpu_tb_trans_cb_t)(qemu_plugin_id_t id, struct qemu_plugin_tb *tb);

void qemu_plugin_register_vcpu_tb_trans_cb(qemu_plugin_id_t id, qemu_plugin_vcpu_tb_trans_cb_t cb);
size_t qemu_plugin_tb_n_insns(const struct qemu_plugin_tb *tb);
struct qemu_plugin_insn *qemu_plugin_tb_get_insn(const struct qemu_plugin_tb *tb, size_t idx);
const void *qemu_plugin_insn_data(const struct qemu_plugin_insn *insn);
const char *qemu_plugin_insn_symbol(const struct qemu_plugin_insn *insn);
size_t qemu_plugin_insn_size(const struct qemu_plugin_insn *insn);
void qemu_plugin_register_vcpu_tb_exec_cb(struct qemu_plugin_tb *tb, qemu_plugin_vcpu_udata_cb_t cb,
                                          enum qemu_plugin_cb_flags flags, void *userdata);
void qemu_plugin_register_vcpu_insn_exec_cb(struct qemu_plugin_insn *insn,
                                            qemu_plugin_vcpu_udata_cb_t cb,
                                            enum qemu_plugin_cb_flags flags, void *userdata);
void qemu_plugin_register_atexit_cb(qemu_plugin_id_t id, qemu_plugin_udata_cb_t cb, void *userdata);
void qemu_plugin_outs(const char *string);

__attribute__((visibility("default"))) int qemu_plugin_version = 1;

static const uint8_t ThumbRequest[] = {0x4a, 0xea, 0x0a, 0x0a};  /* orr.w sl, sl, sl */
static const uint8_t ArmRequest[] = {0x0a, 0xa0, 0x8a, 0xe1};    /* orr r10, r10, r10 */
static const uint8_t Arm64Request[] = {0x4a, 0x01, 0x0a, 0xaa};  /* orr x10, x10, x10 */

static uint64_t executed;  /* by the first thread, collected or not */
static uint64_t collected;
static uint64_t collectStart;
static int collecting;
static int toggles;

static void OnBlock(unsigned int vcpu, void *instructions) {
  if (vcpu == 0) executed += (uintptr_t)instructions;
}

static void OnRequest(unsigned int vcpu, void *unused) {
  (void)unused;
  if (vcpu != 0) return;
  if (collecting) collected += executed - collectStart;
  collectStart = executed;
  collecting = !collecting;
  toggles++;
}

/* Only the program's own requests count: libraries ask whether they run
 * under valgrind with requests of their own. qemu knows the symbols of the
 * program alone, so an instruction with a symbol is the program's. */
static int IsRequest(const struct qemu_plugin_insn *insn) {
  if (qemu_plugin_insn_size(insn) != 4 || !qemu_plugin_insn_symbol(insn)) return 0;
  const void *bytes = qemu_plugin_insn_data(insn);
  return memcmp(bytes, ThumbRequest, 4) == 0 || memcmp(bytes, ArmRequest, 4) == 0 ||
         memcmp(bytes, Arm64Request, 4) == 0;
}

static void OnTranslate(qemu_plugin_id_t id, struct qemu_plugin_tb *tb) {
  (void)id;
  size_t count = qemu_plugin_tb_n_insns(tb);
  qemu_plugin_register_vcpu_tb_exec_cb(tb, OnBlock, QEMU_PLUGIN_CB_NO_REGS, (void *)(uintptr_t)count);
  for (size_t i = 0; i < count; i++) {
    struct qemu_plugin_insn *insn = qemu_plugin_tb_get_insn(tb, i);
    if (IsRequest(insn)) qemu_plugin_register_vcpu_insn_exec_cb(insn, OnRequest, QEMU_PLUGIN_CB_NO_REGS, NULL);
  }
}

static void OnExit(qemu_plugin_id_t id, void *unused) {
  (void)id;
  (void)unused;
  char line[160];
  snprintf(line, sizeof line, "instructions: %" PRIu64 " collected, %" PRIu64 " in all, %d toggles\n",
           collected, executed, toggles);
  qemu_plugin_outs(line);
}

__attribute__((visibility("default"))) int qemu_plugin_install(qemu_plugin_id_t id, const qemu_info_t *info,
                                                               int argc, char **argv) {
  (void)info;
  (void)argc;
  (void)argv;
  qemu_plugin_register_vcpu_tb_trans_cb(id, OnTranslate);
  qemu_plugin_register_atexit_cb(id, OnExit, NULL);
  return 0;
}
