# The same load as voltlane-bench-peer: N unit boxes moving on a 60 x 60 plane and bouncing off
# its walls, and N/10 timers that each replace a stationary box every half second. Frames are
# timed with the wall clock; one RESULT line in the same fields as ours, then the tree quits.
#     godot3-server --path bench/godot --fixed-fps 60 -- --n=2000 --mode=area|kinematic|body
#                   [--frames=600] [--seed=1]
extends Spatial

const SPEED = 3.0
const PLACE = 29.0
const WALL = 29.5
const WARMUP = 30
const SHOT_EVERY = 0.5

var n = 2000
var mode = "area"
var frames = 600
var seed_value = 1

var units = []       # [body, direction] pairs
var shapes = null    # one unit box shape, shared
var frame_ms = []
var frame_count = 0
var last_usec = 0
var enters = 0
var exits = 0
var spawns = 0
var frees = 0


func _ready():
	for arg in OS.get_cmdline_args():
		if arg.begins_with("--n="):
			n = int(arg.substr(4))
		elif arg.begins_with("--mode="):
			mode = arg.substr(7)
		elif arg.begins_with("--frames="):
			frames = int(arg.substr(9))
		elif arg.begins_with("--seed="):
			seed_value = int(arg.substr(7))
	if not (mode in ["area", "kinematic", "body"]):
		printerr("peer_workload: --mode is area, kinematic or body, not " + mode)
		get_tree().quit(2)
		return
	seed(seed_value)
	shapes = BoxShape.new()
	shapes.extents = Vector3(0.5, 0.5, 0.5)
	for i in range(n):
		_add_unit()
	for i in range(n / 10):
		_add_spawner()
	last_usec = OS.get_ticks_usec()


func _random_spot():
	return Vector3(rand_range(-PLACE, PLACE), 0.5, rand_range(-PLACE, PLACE))


func _shape_owner(node):
	var shape = CollisionShape.new()
	shape.shape = shapes
	node.add_child(shape)
	return node


func _add_unit():
	var body
	if mode == "area":
		body = _shape_owner(Area.new())
		body.monitoring = true
		body.monitorable = true
		body.connect("area_entered", self, "_on_enter")
		body.connect("area_exited", self, "_on_exit")
	else:
		body = _shape_owner(KinematicBody.new())
		if mode == "kinematic":
			var sensor = _shape_owner(Area.new())
			sensor.monitoring = true
			# Its own body is no trigger pair, as in our engine: two shapes of one body never pair.
			sensor.connect("body_entered", self, "_on_body_enter", [body])
			sensor.connect("body_exited", self, "_on_body_exit", [body])
			body.add_child(sensor)
	body.translation = _random_spot()
	add_child(body)
	var heading = rand_range(0, TAU)
	units.append([body, Vector3(cos(heading), 0, sin(heading))])


# A timer whose first shot comes at a random moment, then every half second: each shot frees
# the box it placed before and places a new one at a random spot.
func _add_spawner():
	var timer = Timer.new()
	timer.one_shot = false
	timer.wait_time = rand_range(0.02, 0.5)
	timer.process_mode = Timer.TIMER_PROCESS_PHYSICS
	add_child(timer)
	timer.connect("timeout", self, "_on_shot", [timer, [null]])
	timer.start()


func _on_shot(timer, placed):
	if placed[0] != null:
		placed[0].queue_free()
		frees += 1
	var box
	if mode == "area":
		box = _shape_owner(Area.new())
		box.monitoring = false
		box.monitorable = true
	else:
		box = _shape_owner(StaticBody.new())
	box.translation = _random_spot()
	add_child(box)
	placed[0] = box
	spawns += 1
	timer.wait_time = SHOT_EVERY


func _on_enter(_other):
	enters += 1


func _on_exit(_other):
	exits += 1


func _on_body_enter(other, own):
	if other != own:
		enters += 1


func _on_body_exit(other, own):
	if other != own:
		exits += 1


func _physics_process(delta):
	for unit in units:
		var body = unit[0]
		var dir = unit[1]
		var at = body.translation + dir * SPEED * delta
		if abs(at.x) > WALL:
			dir.x = -dir.x
			at.x = clamp(at.x, -WALL, WALL)
		if abs(at.z) > WALL:
			dir.z = -dir.z
			at.z = clamp(at.z, -WALL, WALL)
		unit[1] = dir
		body.translation = at


func _process(_delta):
	var now = OS.get_ticks_usec()
	var ms = (now - last_usec) / 1000.0
	last_usec = now
	frame_count += 1
	if frame_count <= WARMUP:
		return
	frame_ms.append(ms)
	if frame_ms.size() >= frames:
		_report()
		get_tree().quit()


func _percentile(sorted, p):
	if sorted.empty():
		return 0.0
	return sorted[min(sorted.size() - 1, int(p * (sorted.size() - 1) + 0.5))]


func _report():
	var sorted = frame_ms.duplicate()
	sorted.sort()
	var sum = 0.0
	for ms in frame_ms:
		sum += ms
	print("RESULT mode=%s N=%d mean_ms=%.3f p50_ms=%.3f p95_ms=%.3f p99_ms=%.3f max_ms=%.3f trigger_enter=%d trigger_exit=%d spawns=%d frees=%d" % [
		mode, n, sum / frame_ms.size(), _percentile(sorted, 0.5), _percentile(sorted, 0.95),
		_percentile(sorted, 0.99), sorted[sorted.size() - 1], enters, exits, spawns, frees])
