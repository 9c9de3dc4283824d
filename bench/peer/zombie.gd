# A zombie of the peer battle: walks straight to the tower, sliding along the wall and the others.
extends KinematicBody

var speed = 1.4

func _physics_process(_delta):
	var to_tower = -translation
	to_tower.y = 0.0
	move_and_slide(to_tower.normalized() * speed, Vector3.UP)
